/*
 * Decides what a follow, unfollow or block does to a relation, to a row in a list and to the
 * profile's button label, without touching a view or sending a request. The list rules depend on
 * both the tab and the old relation; the profile rules need the old relation alone.
 */
#include "account/social/SocialRules.h"

#include "platform/text/Text.h"

namespace socialrules {

SocialRelationChange AfterFollowChange(SocialTab tab, SocialFriendType before, bool followed) {
    using T = SocialFriendType;
    SocialRelationChange change{false, before};
    if (followed) {
        // Following a follower back makes a friend, so the row leaves Followers. On AllUsers the
        // same row stays and turns from Follower to Friend.
        if (tab == SocialTab::Followers && before == T::Follower) change.remove = true;
        if (tab != SocialTab::AllUsers) return change;
        if (before == T::None) change.now = T::Following;
        if (before == T::Follower) change.now = T::Friend;
        return change;
    }
    if ((tab == SocialTab::Friends && before == T::Friend) || (tab == SocialTab::Following && before == T::Following))
        change.remove = true;
    if (tab != SocialTab::AllUsers) return change;
    // Unfollowing ends only the user's own side, so a friend still follows back and becomes
    // Follower.
    if (before == T::Friend) change.now = T::Follower;
    if (before == T::Following) change.now = T::None;
    return change;
}

bool BlockRemoves(SocialTab tab, SocialFriendType before) {
    using T = SocialFriendType;
    switch (tab) {
        case SocialTab::AllUsers: return true;
        case SocialTab::Friends: return before == T::Friend;
        case SocialTab::Followers: return before == T::Follower;
        case SocialTab::Following: return before == T::Following;
    }
    return false;
}

// One button does both actions, so the old state tells which one ran: None and Follower were
// followed, Friend and Following unfollowed.
SocialFriendType ProfileStateAfter(SocialFriendType before) {
    using T = SocialFriendType;
    switch (before) {
        case T::None: return T::Following;
        case T::Friend: return T::Follower;
        case T::Follower: return T::Friend;
        case T::Following: return T::None;
        case T::Block: return T::Block;
    }
    return before;
}

std::string ProfileLabelKey(SocialFriendType type) {
    using T = SocialFriendType;
    switch (type) {
        case T::Friend: return "Friend";
        case T::Following: return "Following";
        case T::None:
        case T::Follower: return "Follow";
        case T::Block: return {};
    }
    return {};
}

std::string ProfileLabelKeyAfter(SocialFriendType before) {
    using T = SocialFriendType;
    switch (before) {
        case T::None: return "Following";
        case T::Friend: return "Follow";
        case T::Follower: return "Friends";
        case T::Following: return "Follow";
        case T::Block: return {};
    }
    return {};
}

bool SearchReplyApplies(const std::string& replyKeyword, const std::string& searchString) {
    // With one or two UTF-16 units typed, a reply for any keyword is accepted: "ab" takes the
    // reply for "a", while "abc" needs its own.
    const size_t typed = platform::Text::Utf16Length(searchString);
    return replyKeyword == searchString || typed == 1 || typed == 2;
}

}  // namespace socialrules
