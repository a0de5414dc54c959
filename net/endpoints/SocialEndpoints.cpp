// Social endpoints of the backend client: user lists, follow and block.

#include <utility>

#include "model/BaseResponse.h"
#include "net/endpoints/EndpointSupport.h"
#include "model/account/AccountRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::Row;

// Returns a copy, so callers can append to it without touching the shared configuration.
std::string UserService() { return Config().remoteConfigURLForUser; }

// "&keyword=" and the escaped keyword; nothing for an empty one unless always.
std::string Keyword(const std::string& searchKey, bool always) {
    // The result starts with "&", so it has to follow another query parameter. For "a&b" it is
    // "&keyword=a%26b".
    if (searchKey.empty() && !always) return {};
    return "&keyword=" + Arg(searchKey);
}

// The friend, follower and following lists hand the keyword back so a screen
// can drop a reply to an older search.
ReplyHandler<AllUsersResponseModel> UserList(std::string searchKey, APIHandler::UserListCallback action) {
    // The handler owns its copy of the keyword, because the text it came from may be gone when the
    // reply arrives.
    return [searchKey = std::move(searchKey), action = std::move(action)](ReplyOutcome outcome,
                                                                          const AllUsersResponseModel& reply) {
        if (!action) return;
        // A failure hands back an empty keyword, not the one searched for, so a screen that
        // compares keywords must look at the flag first.
        if (outcome == ReplyOutcome::Success) action(true, reply.data.list, reply.data.count, searchKey);
        else action(false, {}, 0, std::string());
    };
}

// Unlike UserList this returns no keyword, so a caller with several searches running cannot tell
// their replies apart by the arguments.
ReplyHandler<AllUsersResponseModel> UserSearch(APIHandler::UserSearchCallback action) {
    return [action = std::move(action)](ReplyOutcome outcome, const AllUsersResponseModel& reply) {
        if (!action) return;
        if (outcome == ReplyOutcome::Success) action(true, reply.data.list, reply.data.count);
        else action(false, {}, 0);
    };
}

// The alert is off unless asked for, and UnBlockUser is the one caller that asks. A refusal or
// failure simply reports false from here.
ReplyHandler<BaseResponse> FlagOnly(std::function<void(bool)> action, bool successAlert = false) {
    return [action = std::move(action), successAlert](ReplyOutcome outcome, const BaseResponse& reply) {
        // Does not depend on action, so the confirmation appears even for a caller that passed no
        // callback, and it comes before the callback.
        if (outcome == ReplyOutcome::Success && successAlert) endpoints::SuccessAlert(reply.message);
        if (action) action(outcome == ReplyOutcome::Success);
    };
}

}  // namespace

// Pages by time stamp, where the friend, follower and following lists page by number. With "0",
// "20" and no keyword the query is "?t=0&l=20"; the keyword "ann" adds "&keyword=ann".
void APIHandler::GetAllUsers(
    const std::string& timeStamp, const std::string& limit, const std::string& searchKey,
    std::function<void(bool, const UserCountResponseModel&, const std::string&, const std::string&)> action) {
    Call<AllUsersResponseModel>(
        Row(Endpoint::GetAllUsers),
        UserService() + RoutePath(Route::AllUsers) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit) + Keyword(searchKey, false), {},
        [searchKey, action = std::move(action)](ReplyOutcome outcome, const AllUsersResponseModel& reply) {
            if (!action) return;
            // The caller gets the whole data record and the reply's own time stamp. On failure the
            // stamp is "0", so passing it back as timeStamp asks with t=0 again.
            if (outcome == ReplyOutcome::Success) action(true, reply.data, reply.timestamp, searchKey);
            else action(false, UserCountResponseModel{}, "0", std::string());
        });
}

// The flag is ignored. Page number and limit are texts that go out escaped but unchecked, so the
// caller has to supply sensible numbers.
void APIHandler::GetFriendsList(bool, const std::string& pageno, const std::string& limit, const std::string& searchKey,
                                UserListCallback action) {
    // The key is used twice: escaped in the address, and unescaped in the handler that gives it
    // back to the screen.
    Call<AllUsersResponseModel>(
        Row(Endpoint::GetFriendsList),
        UserService() + RoutePath(Route::Friends) + "?p=" + Arg(pageno) + "&l=" + Arg(limit) + Keyword(searchKey, false), {},
        UserList(searchKey, std::move(action)));
}

// Same query and handler as GetFriendsList. The endpoint row and the route both name the list, so
// they must be changed together.
void APIHandler::GetFollowersList(bool, const std::string& pageno, const std::string& limit,
                                  const std::string& searchKey, UserListCallback action) {
    Call<AllUsersResponseModel>(
        Row(Endpoint::GetFollowersList),
        UserService() + RoutePath(Route::Followers) + "?p=" + Arg(pageno) + "&l=" + Arg(limit) + Keyword(searchKey, false), {},
        UserList(searchKey, std::move(action)));
}

// Again the friends pattern, with the Followings route.
void APIHandler::GetFollowingList(bool, const std::string& pageno, const std::string& limit,
                                  const std::string& searchKey, UserListCallback action) {
    Call<AllUsersResponseModel>(
        Row(Endpoint::GetFollowingList),
        UserService() + RoutePath(Route::Followings) + "?p=" + Arg(pageno) + "&l=" + Arg(limit) + Keyword(searchKey, false), {},
        UserList(searchKey, std::move(action)));
}

// The unnamed flag and text have no effect: t is fixed at 0, so the limit is the only control over
// how much comes back.
void APIHandler::SearchForUsers(const std::string& _SearchString, bool, const std::string&, const std::string& limit,
                                UserSearchCallback action) {
    // Passing true keeps "&keyword=" in the address even for an empty search, where GetAllUsers on
    // the same route leaves it out.
    Call<AllUsersResponseModel>(Row(Endpoint::SearchForUsers),
                                UserService() + RoutePath(Route::AllUsers) + "?t=0&l=" + Arg(limit) + Keyword(_SearchString, true), {},
                                UserSearch(std::move(action)));
}

// Uses the route of GetFriendsList under its own endpoint row, keeps the keyword parameter even
// when it is empty, and does not hand the keyword back.
void APIHandler::SearchForFriends(const std::string& _SearchString, bool, const std::string& pageno,
                                  const std::string& limit, UserSearchCallback action) {
    Call<AllUsersResponseModel>(
        Row(Endpoint::SearchForFriends),
        UserService() + RoutePath(Route::Friends) + "?p=" + Arg(pageno) + "&l=" + Arg(limit) + Keyword(_SearchString, true), {},
        UserSearch(std::move(action)));
}

// Pairs with GetFollowersList in the same way as SearchForFriends does with the friends list.
void APIHandler::SearchForFollowers(const std::string& _SearchString, bool, const std::string& pageno,
                                    const std::string& limit, UserSearchCallback action) {
    Call<AllUsersResponseModel>(
        Row(Endpoint::SearchForFollowers),
        UserService() + RoutePath(Route::Followers) + "?p=" + Arg(pageno) + "&l=" + Arg(limit) + Keyword(_SearchString, true), {},
        UserSearch(std::move(action)));
}

// Pairs with GetFollowingList through the shared Followings route.
void APIHandler::SearchForFollowing(const std::string& _SearchString, bool, const std::string& pageno,
                                    const std::string& limit, UserSearchCallback action) {
    Call<AllUsersResponseModel>(
        Row(Endpoint::SearchForFollowing),
        UserService() + RoutePath(Route::Followings) + "?p=" + Arg(pageno) + "&l=" + Arg(limit) + Keyword(_SearchString, true), {},
        UserSearch(std::move(action)));
}

// There is no success flag: an empty optional stands for a refusal, a failure and a missing user
// alike. If the reply lists several users, the first one is taken.
void APIHandler::GetUserForId(const std::string& _UserID, bool,
                              std::function<void(const std::optional<UserDetailsResponseModel>&)> action) {
    Call<OtherUserResponseModel>(Row(Endpoint::GetUserForId), UserService() + RoutePath(Route::UserDetails) + "?id=" + Arg(_UserID), {},
                                 [action = std::move(action)](ReplyOutcome outcome,
                                                              const OtherUserResponseModel& reply) {
                                     if (!action) return;
                                     // A 200 without a user counts as unreadable.
                                     if (outcome == ReplyOutcome::Success && !reply.data.empty())
                                         action(reply.data.front());
                                     else
                                         action(std::nullopt);
                                 });
}

// The id becomes a path segment and is escaped before RoutePath sees it, so a "/" inside it cannot
// add a segment. Nothing is updated locally here; the caller acts on the flag.
void APIHandler::FollowUser(const std::string& _UserID, bool, std::function<void(bool)> action) {
    Call<BaseResponse>(Row(Endpoint::FollowUser), UserService() + RoutePath(Route::Follow, {Arg(_UserID)}), {},
                       FlagOnly(std::move(action)));
}

void APIHandler::UnfollowUser(const std::string& _UserID, bool, std::function<void(bool)> action) {
    Call<BaseResponse>(Row(Endpoint::UnfollowUser), UserService() + RoutePath(Route::Unfollow, {Arg(_UserID)}), {},
                       FlagOnly(std::move(action)));
}

// Reports through the flag alone; the true argument of UnBlockUser below is what brings up a
// success alert there.
void APIHandler::BlockUser(const std::string& _UserID, bool, std::function<void(bool)> action) {
    Call<BaseResponse>(Row(Endpoint::BlockUser), UserService() + RoutePath(Route::Block, {Arg(_UserID)}), {},
                       FlagOnly(std::move(action)));
}

void APIHandler::UnBlockUser(const std::string& _UserID, bool, std::function<void(bool)> action) {
    Call<BaseResponse>(Row(Endpoint::UnBlockUser), UserService() + RoutePath(Route::Unblock, {Arg(_UserID)}), {},
                       FlagOnly(std::move(action), true));
}

// Sends a time stamp as well as a page number, unlike the other lists here, which use one of the
// two.
void APIHandler::GetBlockedUsers(const std::string& timeStamp, const std::string& limit, const std::string& pageNo,
                                 std::function<void(bool, const std::vector<BlockedUserDetails>&)> action) {
    Call<BlockedUserResponseModel>(
        Row(Endpoint::GetBlockedUsers),
        UserService() + RoutePath(Route::BlockedList) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit) + "&p=" + Arg(pageNo), {},
        [action = std::move(action)](ReplyOutcome outcome, const BlockedUserResponseModel& reply) {
            if (!action) return;
            // Only the list is handed on.
            if (outcome == ReplyOutcome::Success) action(true, reply.data.list);
            else action(false, {});
        });
}

}  // namespace API
