#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Every URL path the client appends to a configured service address, and that
// the local backend serves under the same address. Both ends read the path
// from here, so a path is typed once. Adding one: a value here and a row in
// RouteTable.cpp at the same place (checked there), then the client's call,
// then the backend's route (docs/contributing.md).
enum class Route {
    // Sign-in service
    Login,
    Register,
    ForgotPassword,
    UpdatePassword,
    Token,
    DeleteAccount,
    DeactivateAccount,
    // User service: the user's record and settings
    GetUser,
    AddUser,
    UpdateUser,
    ContactEmail,
    ReferralSettings,
    ReferralLink,
    // User service: people
    AllUsers,
    Friends,
    Followers,
    Followings,
    UserDetails,
    Follow,
    Unfollow,
    Block,
    Unblock,
    BlockedList,
    // Home
    ModulesStatus,
    Notifications,
    // Catalogue
    Albums,
    CollectionsOfAlbum,
    GroupsOfCollection,
    TeamsOfGroup,
    CardsOfTeam,
    ChasePacks,
    Boxes,
    CoinBundles,
    Store,
    AppBundles,
    Levels,
    // Inventory
    CardCopies,
    Bookmark,
    RemoveBookmark,
    Bookmarks,
    Wishlist,
    AddWish,
    RemoveWish,
    FriendWishes,
    BuyWithCoin,
    UserPacks,
    OpenPacks,
    VipStatus,
    BonusStatus,
    ClaimBonus,
    // Other card and store services
    NeededCards,
    CardBack,
    TeamsArchive,
    TeamDetails,
    Brands,
    PackMeta,
    IapPurchase,
    // Trade service (its address ends with "/", so these paths do not start with one)
    AllTrades,
    AlertTrades,
    MyTrades,
    RejectedTrades,
    CreateTrade,
    TradeDetails,
    AlertTradeDetails,
    WithdrawTrade,
    CreateBid,
    AcceptBid,
    RejectBid,
    DeleteBid,
    OnboardingBid,
    AcceptOnboardingBid,
    // Contest service
    AllContests,
    MyContests,
    SeasonGames,
    ContestList,
    HomeList,
    Reserve,
    Unreserve,
    IapPayment,
    CoinPayment,
    SeasonRewards,
    ContestTeam,
    CreatedTeam,
    SeasonLeaderboard,
    ContestLeaderboard,
    ContestCardPoints,
    SeasonCardPoints,
    // Card hunt: appended to whole addresses that end where the venue id begins
    LockCard,
    CaptureCard,
    Count,
};

struct RouteRow {
    Route route = Route::Count;
    std::string_view method;   // "GET", "POST", "PUT" or "DELETE"
    std::string_view service;  // the configuration field holding the address the path is appended to
    // The path after the address. "{}" is a segment the caller fills (any text
    // without "/"), "{n}" one that holds digits only.
    std::string_view path;
};

const RouteRow& RouteRule(Route route);
std::span<const RouteRow> RouteRows();

// The route's path with its segments filled in order; the caller escapes them.
std::string RoutePath(Route route, std::initializer_list<std::string_view> segments = {});
