/*
 * Holds the per-endpoint rules of the backend client as one compile-time table and hands out a row
 * by endpoint. A row states only where its endpoint departs from the defaults in EndpointRow, and
 * the lookup uses the endpoint's numeric value directly as the index, with no search. That works
 * only while the table and the Endpoint enum have the same length and order, which two
 * compile-time checks enforce. Nothing here sends a request or reads a reply: the rows are
 * constant data, so reading them needs no lock and no set-up call.
 */
#include "net/EndpointTable.h"

#include <array>

namespace API {
namespace {

using enum RequestMethod;

// A field left out takes its EndpointRow default, so changing a default there changes every row
// that is silent on it. GetAlbums, for example, names only its method and so gets Generic headers,
// an untouched clock, the standard alert, empty values on refusal and failure on a 200 without
// data. No row sets onEmpty or onUnreadable, so both are Fail throughout. An alertTitle of
// "Warning" is not the same as none: the first is literal text, the second the localized word.
// Likewise std::nullopt headers mean no header at all, while omitting the field means Generic.
// Initializers must follow the struct's field order.
constexpr auto kEndpointTable = std::to_array<EndpointRow>({
    // Endpoint::GetServerTimeStamp: failures report (false, 0), never an alert.
    {.endpoint = Endpoint::GetServerTimeStamp, .name = "GetServerTimeStamp", .method = Get,
     .headers = EHeaderType::Generic, .clock = ClockRule::AnchorOnSuccess, .alert = AlertRule::None},

    // Account and session. A success alert, a callback before the alert and the
    // avatar alert without the reply text are done by the payload extractors.
    {.endpoint = Endpoint::UserLogin, .name = "UserLogin", .method = Post, .headers = EHeaderType::Login},
    {.endpoint = Endpoint::RegisterUser, .name = "RegisterUser", .method = Post,
     .headers = EHeaderType::Login, .dataOptional = true},  // "Success" alert on 200
    {.endpoint = Endpoint::ForgotPassword, .name = "ForgotPassword", .method = Get,
     .headers = EHeaderType::Login, .dataOptional = true},  // "Success" alert on 200
    {.endpoint = Endpoint::UpdatePassword, .name = "UpdatePassword",
     .method = Post, .dataOptional = true},  // a refusal still hands over `message`
    {.endpoint = Endpoint::GetToken, .name = "GetToken", .method = Get, .headers = EHeaderType::Token},
    {.endpoint = Endpoint::GetUserDetails, .name = "GetUserDetails", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::AddUserDetails, .name = "AddUserDetails", .method = MultipartPost,
     .clock = ClockRule::Anchor, .dataOptional = true},
    {.endpoint = Endpoint::UpdateUserDetails, .name = "UpdateUserDetails", .method = MultipartPut,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::DeleteUserDetails, .name = "DeleteUserDetails", .method = Delete, .alert = AlertRule::None},
    {.endpoint = Endpoint::DeactivateUserAccount, .name = "DeactivateUserAccount", .method = Delete,
     .alert = AlertRule::None},
    {.endpoint = Endpoint::UpdateLogOutDetails, .name = "UpdateLogOutDetails", .method = Post,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::UpdateContactTokenDetails, .name = "UpdateContactTokenDetails", .method = Post,
     .alert = AlertRule::None},  // any readable reply: sent
    {.endpoint = Endpoint::ClaimPromoCodeRewards, .name = "ClaimPromoCodeRewards", .method = Post,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetReferralSettings, .name = "GetReferralSettings", .method = Get,
     .clock = ClockRule::AnchorOnSuccess, .alertTitle = "Warning"},
    {.endpoint = Endpoint::GetUserReferralCode, .name = "GetUserReferralCode", .method = Get,
     .clock = ClockRule::AnchorOnSuccess, .alertTitle = "Warning"},
    // The alert never carries the reply text, so a 426 there has no update link.
    {.endpoint = Endpoint::GetProfilePics, .name = "GetProfilePics", .method = Get, .clock = ClockRule::Anchor,
     .alert = AlertRule::None},
    {.endpoint = Endpoint::GetAchievementsList, .name = "GetAchievementsList",
     .method = Get},  // unreadable: spinner stopped, called back with nothing
    // The failure callback runs before the alert.
    {.endpoint = Endpoint::UpdateAchivementClaimDetails, .name = "UpdateAchivementClaimDetails", .method = Post,
     .alert = AlertRule::None},

    // Social: every reply moves the clock, refusals included.
    {.endpoint = Endpoint::GetAllUsers, .name = "GetAllUsers", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetFriendsList, .name = "GetFriendsList", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetFollowersList, .name = "GetFollowersList", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetFollowingList, .name = "GetFollowingList", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::SearchForUsers, .name = "SearchForUsers", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::SearchForFriends, .name = "SearchForFriends", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::SearchForFollowers, .name = "SearchForFollowers", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::SearchForFollowing, .name = "SearchForFollowing", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetUserForId, .name = "GetUserForId", .method = Get,
     .clock = ClockRule::Anchor},  // 200 without a user: failure, no alert
    {.endpoint = Endpoint::FollowUser, .name = "FollowUser", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::UnfollowUser, .name = "UnfollowUser", .method = Put, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::BlockUser, .name = "BlockUser", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::UnBlockUser, .name = "UnBlockUser", .method = Delete,
     .clock = ClockRule::Anchor},  // "Success" alert on 200
    {.endpoint = Endpoint::GetBlockedUsers, .name = "GetBlockedUsers", .method = Get, .clock = ClockRule::Anchor},

    // Home.
    {.endpoint = Endpoint::GetBannersData, .name = "GetBannersData", .method = Get, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply},
    // The "login" banners, readable before anyone has signed in.
    {.endpoint = Endpoint::GetLoginBannersData, .name = "GetLoginBannersData", .method = Get,
     .headers = EHeaderType::Basic, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::GetAllUnreadNotifications, .name = "GetAllUnreadNotifications", .method = Get,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::UpdateNotificationDetails, .name = "UpdateNotificationDetails", .method = Post,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetLatestInsertCards, .name = "GetLatestInsertCards", .method = Get,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetUnlockedModules, .name = "GetUnlockedModules", .method = Get,
     .clock = ClockRule::AnchorOnSuccess, .alertTitle = "Warning"},

    // Collection.
    {.endpoint = Endpoint::GetAlbums, .name = "GetAlbums", .method = Get},
    {.endpoint = Endpoint::GetAllCollectionForAlbumId, .name = "GetAllCollectionForAlbumId", .method = Get},
    {.endpoint = Endpoint::GetCollectionGroupForCollectionId, .name = "GetCollectionGroupForCollectionId",
     .method = Get},
    {.endpoint = Endpoint::GetTeamsForCollectionIdAndGroupId, .name = "GetTeamsForCollectionIdAndGroupId",
     .method = Get},
    {.endpoint = Endpoint::GetCardForCollectionIdAndGroupId, .name = "GetCardForCollectionIdAndGroupId", .method = Get},
    {.endpoint = Endpoint::GetAllUserCardMetas, .name = "GetAllUserCardMetas", .method = Post, .alertTitle = "Warning"},
    {.endpoint = Endpoint::GetFriendAllCards, .name = "GetFriendAllCards", .method = Post, .clock = ClockRule::Anchor,
     .alertTitle = "Warning"},
    {.endpoint = Endpoint::GetUserCardIDsFromMeta, .name = "GetUserCardIDsFromMeta", .method = Post,
     .clock = ClockRule::Anchor, .alertTitle = "Warning"},
    {.endpoint = Endpoint::BookMarkUserCard, .name = "BookMarkUserCard", .method = Put},
    {.endpoint = Endpoint::RemoveBookmarkUserCard, .name = "RemoveBookmarkUserCard", .method = Delete},
    {.endpoint = Endpoint::GetAllBookMarkCard, .name = "GetAllBookMarkCard", .method = Post},
    {.endpoint = Endpoint::WishlistUserCard, .name = "WishlistUserCard", .method = Post},
    {.endpoint = Endpoint::RemoveWishlistUserCard, .name = "RemoveWishlistUserCard", .method = Delete},
    {.endpoint = Endpoint::GetAllWishlistCard, .name = "GetAllWishlistCard", .method = Get},
    {.endpoint = Endpoint::GetFriendAllWishlistCards, .name = "GetFriendAllWishlistCards", .method = Get,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::ChaseCard, .name = "ChaseCard", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetCardBackDetail, .name = "GetCardBackDetail", .method = Get, .clock = ClockRule::Anchor,
     .alert = AlertRule::Only401And426},
    {.endpoint = Endpoint::GetNeedCards, .name = "GetNeedCards", .method = Post},
    {.endpoint = Endpoint::GetTeamsList, .name = "GetTeamsList", .method = Get, .headers = std::nullopt,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetTeamDetails, .name = "GetTeamDetails", .method = Get, .headers = std::nullopt,
     .clock = ClockRule::Anchor},

    // Store and rewards: every reply but the in-app catalogue moves the clock,
    // refusals included. A 400 to a coin purchase hands the reply (with the
    // item's stock) to the caller.
    {.endpoint = Endpoint::GetAllBrands, .name = "GetAllBrands", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetPacks, .name = "GetPacks", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetBoxList, .name = "GetBoxList", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetStoreCoinsList, .name = "GetStoreCoinsList", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetAllStoreItems, .name = "GetAllStoreItems", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetOnboardingStoreItems, .name = "GetOnboardingStoreItems", .method = Get,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetOnboardingCoinBundle, .name = "GetOnboardingCoinBundle", .method = Get,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetChaseCardPacks, .name = "GetChaseCardPacks", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetAllIAPItems, .name = "GetAllIAPItems", .method = Get},
    {.endpoint = Endpoint::PurchasePackWithCoins, .name = "PurchasePackWithCoins", .method = Post,
     .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::PurchaseBoxWithCoins, .name = "PurchaseBoxWithCoins", .method = Post,
     .clock = ClockRule::Anchor, .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::PurchaseWithIAP, .name = "PurchaseWithIAP", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::UpdatePackStatusForPackId, .name = "UpdatePackStatusForPackId", .method = Put,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetUserPacks, .name = "GetUserPacks", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetUserVIPStatus, .name = "GetUserVIPStatus", .method = Get, .clock = ClockRule::Anchor},
    // A time stamp that is not a 32-bit number fails the two daily-bonus replies.
    {.endpoint = Endpoint::GetDailyRewardsRemainingTime, .name = "GetDailyRewardsRemainingTime", .method = Get,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::UpdateDailyRewards, .name = "UpdateDailyRewards", .method = Post,
     .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetLevelsInfo, .name = "GetLevelsInfo", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::ClaimTapJoyCurrency, .name = "ClaimTapJoyCurrency", .method = Get,
     .clock = ClockRule::Anchor},

    // Trade: every reply moves the clock, refusals included; the list and
    // details refusals hand back the reply's time stamp.
    {.endpoint = Endpoint::GetTradesList, .name = "GetTradesList", .method = Put, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply, .dataOptional = true},
    {.endpoint = Endpoint::GetMyTrades, .name = "GetMyTrades", .method = Get, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply, .dataOptional = true},
    {.endpoint = Endpoint::CreateTrade, .name = "CreateTrade", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetTradeDetails, .name = "GetTradeDetails", .method = Get, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::RejectTrade, .name = "RejectTrade", .method = Delete, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::CreateBid, .name = "CreateBid", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::AcceptBid, .name = "AcceptBid", .method = Put, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::RejectBid, .name = "RejectBid", .method = Put, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::DeleteBid, .name = "DeleteBid", .method = Delete, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::CreateBotTrade, .name = "CreateBotTrade", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::CreateOnboardBid, .name = "CreateOnboardBid", .method = Post,
     .clock = ClockRule::Anchor},  // a 200 without a bid: failure
    {.endpoint = Endpoint::AcceptOnboardBid, .name = "AcceptOnboardBid", .method = Put, .clock = ClockRule::Anchor},

    // Contest: no reply moves the clock and no alert carries the reply text.
    // The hub, games, rewards and schedule replies are written to the
    // schedules file whatever their status, so their refusals keep the record.
    {.endpoint = Endpoint::getMultiContestData, .name = "getMultiContestData", .method = Get,
     .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::getCurrentSeasonMatches, .name = "getCurrentSeasonMatches", .method = Get,
     .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::getScheduledMatches, .name = "getScheduledMatches", .method = Get,
     .alert = AlertRule::WithoutReply, .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::getHomePanelSchedules, .name = "getHomePanelSchedules", .method = Get,
     .alert = AlertRule::WithoutReply, .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    // "Alert" for a 400, "Warning" otherwise: shown by the extractor.
    {.endpoint = Endpoint::ReserveContest, .name = "ReserveContest", .method = Put, .alert = AlertRule::None},
    {.endpoint = Endpoint::UnReserveContest, .name = "UnReserveContest", .method = Delete,
     .alert = AlertRule::WithoutReply, .alertTitle = "Warning"},
    // A 200 without data and with a message is a refusal too.
    {.endpoint = Endpoint::ContestPayment, .name = "ContestPayment", .method = Put, .alert = AlertRule::WithoutReply,
     .alertTitle = "Warning"},
    {.endpoint = Endpoint::GetUserReward, .name = "GetUserReward", .method = Get, .alert = AlertRule::WithoutReply,
     .alertTitle = "Warning",
     .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::createTeam, .name = "createTeam", .method = Post,
     .alert = AlertRule::WithoutReply},  // "Success" alert after the callback
    {.endpoint = Endpoint::getcreatedTeam, .name = "getcreatedTeam", .method = Get, .alert = AlertRule::None},
    {.endpoint = Endpoint::getAllEligibleCardsNew, .name = "getAllEligibleCardsNew", .method = Post,
     .alert = AlertRule::WithoutReply},
    {.endpoint = Endpoint::getLeaderboadContesuserwiseponits, .name = "getLeaderboadContesuserwiseponits",
     .method = Get, .alert = AlertRule::None},
    {.endpoint = Endpoint::getCardWiseWeeklyPoints, .name = "getCardWiseWeeklyPoints", .method = Get,
     .alert = AlertRule::None},
    {.endpoint = Endpoint::getCardWiseWSeasonPoints, .name = "getCardWiseWSeasonPoints", .method = Get,
     .alert = AlertRule::None},

    // Card hunt. The cover replies carry 32-bit time stamps, taken as seconds.
    {.endpoint = Endpoint::GetCardHunterSettings, .name = "GetCardHunterSettings", .method = Get,
     .clock = ClockRule::Anchor, .alert = AlertRule::None},
    {.endpoint = Endpoint::GetFeaturePoints, .name = "GetFeaturePoints", .method = Get},
    {.endpoint = Endpoint::GetUserInstantCardVenu, .name = "GetUserInstantCardVenu", .method = Get,
     .alertTitle = "Warning"},
    {.endpoint = Endpoint::LockCard, .name = "LockCard", .method = Get, .alert = AlertRule::WithoutReply,
     .alertTitle = "Information"},
    {.endpoint = Endpoint::CaptureCard, .name = "CaptureCard", .method = Post, .alert = AlertRule::None},
    {.endpoint = Endpoint::ReduceCoversToUser, .name = "ReduceCoversToUser", .method = Post,
     .clock = ClockRule::Anchor, .alertTitle = "Information",
     .alertTitleIsKey = true},
    {.endpoint = Endpoint::GetUserCovers, .name = "GetUserCovers", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetUserCoverDetails, .name = "GetUserCoverDetails", .method = Get,
     .clock = ClockRule::Anchor},  // a 200 without data: failure
    {.endpoint = Endpoint::ClaimCovers, .name = "ClaimCovers", .method = Get, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::PurchaseCover, .name = "PurchaseCover", .method = Post, .clock = ClockRule::Anchor},
    {.endpoint = Endpoint::GetStoreForCovers, .name = "GetStoreForCovers", .method = Get, .alert = AlertRule::None},

    // Pack battle: only the free pack moves the clock.
    {.endpoint = Endpoint::CreateBattle, .name = "CreateBattle", .method = Post, .alert = AlertRule::WithoutReply},
    {.endpoint = Endpoint::FetchCardsInBattle, .name = "FetchCardsInBattle", .method = Get,
     .alert = AlertRule::WithoutReply},
    // The error report goes out before the alert: both done by the extractor.
    {.endpoint = Endpoint::Exchangecards, .name = "Exchangecards", .method = Put, .alert = AlertRule::None},
    {.endpoint = Endpoint::FetchPendingBattleInfo, .name = "FetchPendingBattleInfo", .method = Get,
     .alert = AlertRule::WithoutReply},
    {.endpoint = Endpoint::BattleSummary, .name = "BattleSummary", .method = Get, .alert = AlertRule::WithoutReply},
    {.endpoint = Endpoint::UserBattlesHistory, .name = "UserBattlesHistory", .method = Get,
     .alert = AlertRule::WithoutReply},
    {.endpoint = Endpoint::ListingPackWarInStore, .name = "ListingPackWarInStore", .method = Get},
    {.endpoint = Endpoint::ListingPackWarInInventory, .name = "ListingPackWarInInventory", .method = Get},
    {.endpoint = Endpoint::FreeBattlePack, .name = "FreeBattlePack", .method = Post, .clock = ClockRule::Anchor,
     .refusal = RefusalPayload::Reply},
    {.endpoint = Endpoint::LeaderBoardBP, .name = "LeaderBoardBP", .method = Get},
    {.endpoint = Endpoint::WinperLeaderBoard, .name = "WinperLeaderBoard", .method = Get},
    // The reply is only logged.
    {.endpoint = Endpoint::LogPackwarNetworkError, .name = "LogPackwarNetworkError", .method = Put,
     .alert = AlertRule::None},
});

// EndpointRule indexes by endpoint, so a row out of place would hand one
// endpoint another's rules.
constexpr bool EachRowIsItsEndpoint() {
    // Enumerators have no explicit values, so they count up from 0 and the index can be cast
    // straight to an Endpoint. If the UserLogin and RegisterUser rows changed places, the table
    // would keep its length, but at i = 1 the loop would find RegisterUser where Endpoint(1) is
    // UserLogin and return false. A row that forgot its endpoint field would hold the default,
    // Count, and fail in the same way, since no index of a full-length table reaches Count. A row
    // entered twice pushes the later ones along by one, so it is caught as well.
    for (size_t i = 0; i < kEndpointTable.size(); ++i)
        if (kEndpointTable[i].endpoint != static_cast<Endpoint>(i)) return false;
    // This says only that the rows present are in order, not that all of them are present. A table
    // cut off after its first three rows would get here too, because the loop runs to the table's
    // own size; the length check below covers that case.
    return true;
}
// Count must stay the last enumerator, since its value is the number of endpoints before it.
// std::to_array takes the array's length from the rows written, which is what makes this
// comparison meaningful: with a length fixed at Count, forgotten rows would be filled in with
// defaults and the sizes would still agree. An endpoint added just before Count without a row
// leaves the order intact, so this is the check that stops the build.
static_assert(kEndpointTable.size() == static_cast<size_t>(Endpoint::Count), "not one row per endpoint");
// Runs the loop during compilation, which is why both the table and the function are constexpr.
// When it fails, compare the enum with the table from the top: the first row that differs is the
// one missing, added or moved. A new endpoint therefore goes at the same position in both, not
// merely in the same group.
static_assert(EachRowIsItsEndpoint(), "row i of the table is not Endpoint(i)");

}  // namespace

// The index is not checked, so the argument must be a real endpoint: Count, or a number cast from
// elsewhere that is not below it, reads past the end of the table. GetToken, for example, has the
// value 5 and gets the sixth row, with method Get, Token headers and a clock that is left alone.
// The reference points into static storage and the names and titles in the row view string
// literals, so callers may keep either for the life of the program. A row built elsewhere, whose
// endpoint stays Count, cannot be looked up here.
const EndpointRow& EndpointRule(Endpoint endpoint) { return kEndpointTable[static_cast<size_t>(endpoint)]; }

}  // namespace API
