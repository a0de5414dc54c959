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
    {.name = "ChaseCard", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetCardBackDetail", .method = Get, .clock = ClockRule::Anchor, .alert = AlertRule::Only401And426},
    {.name = "GetNeedCards", .method = Post},
    {.name = "GetTeamsList", .method = Get, .headers = std::nullopt, .clock = ClockRule::Anchor},
    {.name = "GetTeamDetails", .method = Get, .headers = std::nullopt, .clock = ClockRule::Anchor},

    // Store and rewards: every reply but the in-app catalogue moves the clock,
    // refusals included. A 400 to a coin purchase hands the reply (with the
    // item's stock) to the caller.
    {.name = "GetAllBrands", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetPacks", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetBoxList", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetStoreCoinsList", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetAllStoreItems", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetOnboardingStoreItems", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetOnboardingCoinBundle", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetChaseCardPacks", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetAllIAPItems", .method = Get},
    {.name = "PurchasePackWithCoins", .method = Post, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.name = "PurchaseBoxWithCoins", .method = Post, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.name = "PurchaseWithIAP", .method = Post, .clock = ClockRule::Anchor},
    {.name = "UpdatePackStatusForPackId", .method = Put, .clock = ClockRule::Anchor},
    {.name = "GetUserPacks", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetUserVIPStatus", .method = Get, .clock = ClockRule::Anchor},
    // A time stamp that is not a 32-bit number fails the two daily-bonus replies.
    {.name = "GetDailyRewardsRemainingTime", .method = Get, .clock = ClockRule::Anchor},
    {.name = "UpdateDailyRewards", .method = Post, .clock = ClockRule::Anchor},
    {.name = "GetLevelsInfo", .method = Get, .clock = ClockRule::Anchor},
    {.name = "ClaimOfferWallCurrency", .method = Get, .clock = ClockRule::Anchor},

    // Trade: every reply moves the clock, refusals included; the list and
    // details refusals hand back the reply's time stamp.
    {.name = "GetTradesList", .method = Put, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.name = "GetMyTrades", .method = Get, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.name = "CreateTrade", .method = Post, .clock = ClockRule::Anchor},
    {.name = "GetTradeDetails", .method = Get, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.name = "RejectTrade", .method = Delete, .clock = ClockRule::Anchor},
    {.name = "CreateBid", .method = Post, .clock = ClockRule::Anchor},
    {.name = "AcceptBid", .method = Put, .clock = ClockRule::Anchor},
    {.name = "RejectBid", .method = Put, .clock = ClockRule::Anchor},
    {.name = "DeleteBid", .method = Delete, .clock = ClockRule::Anchor},
    {.name = "CreateBotTrade", .method = Post, .clock = ClockRule::Anchor},
    {.name = "CreateOnboardBid", .method = Post, .clock = ClockRule::Anchor},  // a 200 without a bid: failure
    {.name = "AcceptOnboardBid", .method = Put, .clock = ClockRule::Anchor},

    // Contest: no reply moves the clock and no alert carries the reply text.
    // The hub, games, rewards and schedule replies are written to the
    // schedules file whatever their status, so their refusals keep the record.
    {.name = "getMultiContestData", .method = Get, .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    {.name = "getCurrentSeasonMatches", .method = Get, .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    {.name = "getScheduledMatches", .method = Get, .alert = AlertRule::WithoutReply, .refusal = RefusalPayload::Reply},
    {.name = "getHomePanelSchedules", .method = Get, .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    // "Alert" for a 400, "Warning" otherwise: shown by the extractor.
    {.name = "ReserveContest", .method = Put, .alert = AlertRule::None},
    {.name = "UnReserveContest", .method = Delete, .alert = AlertRule::WithoutReply, .alertTitle = "Warning"},
    // A 200 without data and with a message is a refusal too.
    {.name = "ContestPayment", .method = Put, .alert = AlertRule::WithoutReply, .alertTitle = "Warning"},
    {.name = "GetUserReward", .method = Get, .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    {.name = "createTeam", .method = Post, .alert = AlertRule::WithoutReply},  // "Success" alert after the callback
    {.name = "getcreatedTeam", .method = Get, .alert = AlertRule::None},
    {.name = "getAllEligibleCardsNew", .method = Post, .alert = AlertRule::WithoutReply},
    {.name = "getLeaderboadContesuserwiseponits", .method = Get, .alert = AlertRule::None},
    {.name = "getCardWiseWeeklyPoints", .method = Get, .alert = AlertRule::None},
    {.name = "getCardWiseWSeasonPoints", .method = Get, .alert = AlertRule::None},

    // Card hunt. The cover replies carry 32-bit time stamps, taken as seconds.
    {.name = "GetCardHunterSettings", .method = Get, .clock = ClockRule::Anchor, .alert = AlertRule::None},
    {.name = "GetFeaturePoints", .method = Get},
    {.name = "GetUserInstantCardVenu", .method = Get, .alertTitle = "Warning"},
    {.name = "LockCard", .method = Get, .alert = AlertRule::WithoutReply, .alertTitle = "Information"},
    {.name = "CaptureCard", .method = Post, .alert = AlertRule::None},
    {.name = "ReduceCoversToUser", .method = Post, .clock = ClockRule::Anchor, .alertTitle = "Information",
     .alertTitleIsKey = true},
    {.name = "GetUserCovers", .method = Get, .clock = ClockRule::Anchor},
    {.name = "GetUserCoverDetails", .method = Get, .clock = ClockRule::Anchor},  // a 200 without data: failure
    {.name = "ClaimCovers", .method = Get, .clock = ClockRule::Anchor},
    {.name = "PurchaseCover", .method = Post, .clock = ClockRule::Anchor},
    {.name = "GetStoreForCovers", .method = Get, .alert = AlertRule::None},

    // Pack battle: only the free pack moves the clock.
    {.name = "CreateBattle", .method = Post, .alert = AlertRule::WithoutReply},
    {.name = "FetchCardsInBattle", .method = Get, .alert = AlertRule::WithoutReply},
    // The error report goes out before the alert: both done by the extractor.
    {.name = "Exchangecards", .method = Put, .alert = AlertRule::None},
    {.name = "FetchPendingBattleInfo", .method = Get, .alert = AlertRule::WithoutReply},
    {.name = "BattleSummary", .method = Get, .alert = AlertRule::WithoutReply},
    {.name = "UserBattlesHistory", .method = Get, .alert = AlertRule::WithoutReply},
    {.name = "ListingPackWarInStore", .method = Get},
    {.name = "ListingPackWarInInventory", .method = Get},
    {.name = "FreeBattlePack", .method = Post, .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.name = "LeaderBoardBP", .method = Get},
    {.name = "WinperLeaderBoard", .method = Get},
    // The reply is only logged.
    {.name = "LogPackwarNetworkError", .method = Put, .alert = AlertRule::None},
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
