#pragma once

#include <optional>
#include <string_view>

#include "net/EHeaderType.h"

namespace API {

enum class RequestMethod { Get, Post, Put, Delete, MultipartPost, MultipartPut };

// Whether a reply's `timestamp` re-anchors the server clock.
enum class ClockRule {
    Leave,            // never
    Anchor,           // before the status is looked at, so a refusal moves it too
    AnchorOnSuccess,  // only with status 200
};

// Which refusals show the status alert.
enum class AlertRule {
    Standard,       // every status other than 200
    None,           // refusals report failure without an alert
    Only401And426,  // only the logout and update alerts
    WithoutReply,   // every status other than 200, never with the reply text (a 426 alert has no update link)
};

// What an empty reply (a failure to communicate) or an unreadable one does.
enum class ReplyFallback {
    Fail,  // callback with failure, no alert
    Drop,  // no callback at all
};

// What a refusal hands the caller.
enum class RefusalPayload {
    Empty,  // empty values
    Reply,  // the reply record as read
};

// Every endpoint of the client. The endpoint families add theirs here and a
// row to the table in EndpointTable.cpp, in the same order (checked there).
enum class Endpoint {
    GetServerTimeStamp,
    // Account and session
    UserLogin,
    RegisterUser,
    ForgotPassword,
    UpdatePassword,
    GetToken,
    GetUserDetails,
    AddUserDetails,
    UpdateUserDetails,
    DeleteUserDetails,
    DeactivateUserAccount,
    UpdateLogOutDetails,
    UpdateContactTokenDetails,
    ClaimPromoCodeRewards,
    GetReferralSettings,
    GetUserReferralCode,
    GetProfilePics,
    GetAchievementsList,
    UpdateAchivementClaimDetails,
    // Social
    GetAllUsers,
    GetFriendsList,
    GetFollowersList,
    GetFollowingList,
    SearchForUsers,
    SearchForFriends,
    SearchForFollowers,
    SearchForFollowing,
    GetUserForId,
    FollowUser,
    UnfollowUser,
    BlockUser,
    UnBlockUser,
    GetBlockedUsers,
    // Home
    GetBannersData,
    GetLoginBannersData,
    GetAllUnreadNotifications,
    UpdateNotificationDetails,
    GetLatestInsertCards,
    GetUnlockedModules,
    // Collection
    GetAlbums,
    GetAllCollectionForAlbumId,
    GetCollectionGroupForCollectionId,
    GetTeamsForCollectionIdAndGroupId,
    GetCardForCollectionIdAndGroupId,
    GetAllUserCardMetas,
    GetFriendAllCards,
    GetUserCardIDsFromMeta,
    BookMarkUserCard,
    RemoveBookmarkUserCard,
    GetAllBookMarkCard,
    WishlistUserCard,
    RemoveWishlistUserCard,
    GetAllWishlistCard,
    GetFriendAllWishlistCards,
    ChaseCard,
    GetCardBackDetail,
    GetNeedCards,
    GetTeamsList,
    GetTeamDetails,
    // Store and rewards
    GetAllBrands,
    GetPacks,
    GetBoxList,
    GetStoreCoinsList,
    GetAllStoreItems,
    GetOnboardingStoreItems,
    GetOnboardingCoinBundle,
    GetChaseCardPacks,
    GetAllIAPItems,
    PurchasePackWithCoins,
    PurchaseBoxWithCoins,
    PurchaseWithIAP,
    UpdatePackStatusForPackId,
    GetUserPacks,
    GetUserVIPStatus,
    GetDailyRewardsRemainingTime,
    UpdateDailyRewards,
    GetLevelsInfo,
    ClaimTapJoyCurrency,
    // Trade
    GetTradesList,
    GetMyTrades,
    CreateTrade,
    GetTradeDetails,
    RejectTrade,
    CreateBid,
    AcceptBid,
    RejectBid,
    DeleteBid,
    CreateBotTrade,
    CreateOnboardBid,
    AcceptOnboardBid,
    // Contest
    getMultiContestData,
    getCurrentSeasonMatches,
    getScheduledMatches,
    getHomePanelSchedules,
    ReserveContest,
    UnReserveContest,
    ContestPayment,
    GetUserReward,
    createTeam,
    getcreatedTeam,
    getAllEligibleCardsNew,
    getLeaderboadContesuserwiseponits,
    getCardWiseWeeklyPoints,
    getCardWiseWSeasonPoints,
    // Card hunt
    GetCardHunterSettings,
    GetFeaturePoints,
    GetUserInstantCardVenu,
    LockCard,
    CaptureCard,
    ReduceCoversToUser,
    GetUserCovers,
    GetUserCoverDetails,  // the covers form of GetUserDetails
    ClaimCovers,
    PurchaseCover,
    GetStoreForCovers,
    // Pack battle
    CreateBattle,
    FetchCardsInBattle,
    Exchangecards,
    FetchPendingBattleInfo,
    BattleSummary,
    UserBattlesHistory,
    ListingPackWarInStore,
    ListingPackWarInInventory,
    FreeBattlePack,
    LeaderBoardBP,
    WinperLeaderBoard,
    LogPackwarNetworkError,
    Count,
};

// The differences between endpoints; everything else is the standard pipeline.
struct EndpointRow {
    // The endpoint the row is for; Count for a row made outside the table.
    Endpoint endpoint = Endpoint::Count;
    std::string_view name;
    RequestMethod method = RequestMethod::Get;
    // No value: the request carries no header at all.
    std::optional<EHeaderType> headers = EHeaderType::Generic;
    ClockRule clock = ClockRule::Leave;
    AlertRule alert = AlertRule::Standard;
    // Empty: the localized "Warning".
    std::string_view alertTitle = {};
    // alertTitle is a localization key, not the title itself.
    bool alertTitleIsKey = false;
    ReplyFallback onEmpty = ReplyFallback::Fail;
    ReplyFallback onUnreadable = ReplyFallback::Fail;
    RefusalPayload refusal = RefusalPayload::Empty;
    // A 200 without data (absent or null) still succeeds; otherwise it is no payload and fails.
    bool dataOptional = false;
};

const EndpointRow& EndpointRule(Endpoint endpoint);

}  // namespace API
