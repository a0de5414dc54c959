#include "net/EndpointTable.h"

#include <array>

namespace API {
namespace {

using enum RequestMethod;

constexpr std::array<EndpointRow, static_cast<size_t>(Endpoint::Count)> kEndpointTable{{
    // Endpoint::GetServerTimeStamp: failures report (false, 0), never an alert.
    {.name = "GetServerTimeStamp", .method = Get, .headers = EHeaderType::Generic,
     .clock = ClockRule::AnchorOnSuccess, .alert = AlertRule::None},

    // Account and session. A success alert, a callback before the alert and the
    // avatar alert without the reply text are done by the payload extractors.
    {.name = "UserLogin", .method = Post, .headers = EHeaderType::Login},
    {.name = "RegisterUser", .method = Post, .headers = EHeaderType::Login},  // "Success" alert on 200
    {.name = "ForgotPassword", .method = Get, .headers = EHeaderType::Login},  // "Success" alert on 200
    {.name = "UpdatePassword", .method = Post},  // a refusal still hands over `message`
    {.name = "GetToken", .method = Get, .headers = EHeaderType::Token},
    {.name = "GetUserDetails", .method = Get, .clock = ClockRule::Anchor},
    {.name = "AddUserDetails", .method = MultipartPost, .clock = ClockRule::Anchor},
    {.name = "UpdateUserDetails", .method = MultipartPut, .clock = ClockRule::Anchor},
    {.name = "DeleteUserDetails", .method = Delete, .alert = AlertRule::None},
    {.name = "DeactivateUserAccount", .method = Delete, .alert = AlertRule::None},
    {.name = "UpdateLogOutDetails", .method = Post, .clock = ClockRule::Anchor},
    {.name = "UpdateContactTokenDetails", .method = Post, .alert = AlertRule::None},  // any readable reply: sent
    {.name = "ClaimPromoCodeRewards", .method = Post, .clock = ClockRule::Anchor},
    {.name = "GetReferralSettings", .method = Get, .clock = ClockRule::AnchorOnSuccess, .alertTitle = "Warning"},
    {.name = "GetUserReferralCode", .method = Get, .clock = ClockRule::AnchorOnSuccess, .alertTitle = "Warning"},
    // The alert never carries the reply text, so a 426 there has no update link.
    {.name = "GetProfilePics", .method = Get, .clock = ClockRule::Anchor, .alert = AlertRule::None},
    {.name = "GetAchievementsList", .method = Get},  // unreadable: spinner stopped, no callback
    // The failure callback runs before the alert.
    {.name = "UpdateAchivementClaimDetails", .method = Post, .alert = AlertRule::None},

    // Social: every reply moves the clock, refusals included.
    {.name = "GetAllUsers", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetFriendsList", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetFollowersList", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetFollowingList", .method = Get, .clock = ClockRule::Anchor},
    {.name = "SearchForUsers", .method = Get, .clock = ClockRule::Anchor},
    {.name = "SearchForFriends", .method = Get, .clock = ClockRule::Anchor},
    {.name = "SearchForFollowers", .method = Get, .clock = ClockRule::Anchor},
    {.name = "SearchForFollowing", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetUserForId", .method = Get, .clock = ClockRule::Anchor},  // 200 without a user: failure, no alert
    {.name = "FollowUser", .method = Post, .clock = ClockRule::Anchor},
    {.name = "UnfollowUser", .method = Put, .clock = ClockRule::Anchor},
    {.name = "BlockUser", .method = Post, .clock = ClockRule::Anchor},
    {.name = "UnBlockUser", .method = Delete, .clock = ClockRule::Anchor},  // "Success" alert on 200
    {.name = "GetBlockedUsers", .method = Get, .clock = ClockRule::Anchor},

    // Home.
    {.name = "GetBannersData", .method = Get, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    // The "login" banners, readable before anyone has signed in.
    {.name = "GetLoginBannersData", .method = Get, .headers = EHeaderType::Basic, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply},
    {.name = "GetAllUnreadNotifications", .method = Get, .clock = ClockRule::Anchor},
    {.name = "UpdateNotificationDetails", .method = Post, .clock = ClockRule::Anchor},
    {.name = "GetLatestInsertCards", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetUnlockedModules", .method = Get, .clock = ClockRule::AnchorOnSuccess, .alertTitle = "Warning"},

    // Collection.
    {.name = "GetAlbums", .method = Get},
    {.name = "GetAllCollectionForAlbumId", .method = Get},
    {.name = "GetCollectionGroupForCollectionId", .method = Get},
    {.name = "GetTeamsForCollectionIdAndGroupId", .method = Get},
    {.name = "GetCardForCollectionIdAndGroupId", .method = Get},
    {.name = "GetAllUserCardMetas", .method = Post, .alertTitle = "Warning"},
    {.name = "GetFriendAllCards", .method = Post, .clock = ClockRule::Anchor, .alertTitle = "Warning"},
    {.name = "GetUserCardIDsFromMeta", .method = Post, .clock = ClockRule::Anchor, .alertTitle = "Warning"},
    {.name = "BookMarkUserCard", .method = Put},
    {.name = "RemoveBookmarkUserCard", .method = Delete},
    {.name = "GetAllBookMarkCard", .method = Post},
    {.name = "WishlistUserCard", .method = Post},
    {.name = "RemoveWishlistUserCard", .method = Delete},
    {.name = "GetAllWishlistCard", .method = Get},
    {.name = "GetFriendAllWishlistCards", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetCardBackDetail", .method = Get, .clock = ClockRule::Anchor, .alert = AlertRule::Only401And426},
    {.name = "GetNeedCards", .method = Post},
    {.name = "GetTeamsList", .method = Get, .headers = std::nullopt, .clock = ClockRule::Anchor},
    {.name = "GetTeamDetails", .method = Get, .headers = std::nullopt, .clock = ClockRule::Anchor},
}};

constexpr bool EveryEndpointHasItsRow() {
    for (const EndpointRow& row : kEndpointTable)
        if (row.name.empty()) return false;
    return true;
}
static_assert(EveryEndpointHasItsRow(), "an Endpoint without its row in the table");

}  // namespace

const EndpointRow& EndpointRule(Endpoint endpoint) { return kEndpointTable[static_cast<size_t>(endpoint)]; }

}  // namespace API
