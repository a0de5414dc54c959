#pragma once

#include <cstdint>
#include <string>

#include "model/account/UserRecords.h"

// The four lists of the social screen, in tab order.
enum class SocialTab : int32_t { AllUsers = 0, Friends = 1, Followers = 2, Following = 3 };

// What a successful follow or unfollow does to a row: it leaves the list, or
// shows the relation `now`.
struct SocialRelationChange {
    bool remove = false;
    SocialFriendType now = SocialFriendType::None;
};

namespace socialrules {

// The row's new relation after the user's own follow (followed) or unfollow on a tab.
SocialRelationChange AfterFollowChange(SocialTab tab, SocialFriendType before, bool followed);
// Whether a blocked user leaves the list of that tab.
bool BlockRemoves(SocialTab tab, SocialFriendType before);
// The other user's profile: the relation after a successful follow or unfollow.
SocialFriendType ProfileStateAfter(SocialFriendType before);
// The follow button's label key as a profile opens; empty for a blocked user (label unchanged).
std::string ProfileLabelKey(SocialFriendType type);
// The label key after a follow or unfollow moved the state from before.
std::string ProfileLabelKeyAfter(SocialFriendType before);
// Whether a search reply for keyword still belongs to what is typed now.
bool SearchReplyApplies(const std::string& replyKeyword, const std::string& searchString);

}  // namespace socialrules
