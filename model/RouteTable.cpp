/*
 * Holds the compile-time table that gives each route its HTTP method, configuration field and path
 * pattern, and builds concrete paths from it. A route's numeric value is its row index, so lookup
 * is a plain array access. Static assertions stop the build if rows and enum drift apart or a
 * pattern leaves a segment open. RoutePath gets its row through RouteRule and relies on those
 * checks instead of repeating them at run time.
 */
#include "model/RouteTable.h"

#include <array>

namespace {

// These constants are names of configuration fields, not addresses. Changing one moves every row
// that uses it to another field.
constexpr std::string_view kLogin = "remoteConfigURLForLogin";
constexpr std::string_view kUser = "remoteConfigURLForUser";
// The field name is used exactly as spelled; catalogue rows such as Albums and Store take their
// address from it.
constexpr std::string_view kCatalogue = "remoteConfigURLForStaging";
constexpr std::string_view kInventory = "remoteConfigURLForPurchaseWithCoin";
constexpr std::string_view kBrand = "remoteConfigURLForStoreBrand";
constexpr std::string_view kTrade = "remoteConfigURLForTrade";
constexpr std::string_view kContest = "remoteContestsDataURL";

using enum Route;

// std::to_array deduces the length from the rows, so a forgotten row shortens the array and the
// size assertion below notices it. Routes may share a path and differ only by method: GetUser,
// AddUser and UpdateUser all use "/v2/user" with GET, POST and PUT, so matching a request takes
// method and path together.
constexpr auto kRouteTable = std::to_array<RouteRow>({
    {Login, "POST", kLogin, "/login"},
    {Register, "POST", kLogin, "/register"},
    {ForgotPassword, "GET", kLogin, "/forgot-pwd"},
    {UpdatePassword, "POST", kLogin, "/updatePassword"},
    {Token, "GET", kLogin, "/token"},
    {DeleteAccount, "DELETE", kLogin, "/api/auth/delete-user-account"},
    {DeactivateAccount, "DELETE", kLogin, "/api/auth/deactivate-user-account"},

    {GetUser, "GET", kUser, "/v2/user"},
    {AddUser, "POST", kUser, "/v2/user"},
    {UpdateUser, "PUT", kUser, "/v2/user"},
    {ContactEmail, "POST", kUser, "/contact/email"},
    {ReferralSettings, "GET", kUser, "/v4/dashboard/referral"},
    {ReferralLink, "GET", kUser, "/v4/addUserReferralLink"},

    {AllUsers, "GET", kUser, "/v2/users"},
    {Friends, "GET", kUser, "/v2/user/friends"},
    {Followers, "GET", kUser, "/v2/user/followers"},
    {Followings, "GET", kUser, "/v2/user/followings"},
    {UserDetails, "GET", kUser, "/v2/user/details"},
    {Follow, "POST", kUser, "/v3/user/{}/follow"},
    {Unfollow, "PUT", kUser, "/v2/user/{}/unFollow"},
    {Block, "POST", kUser, "/v2/user/{}/block"},
    {Unblock, "DELETE", kUser, "/v2/user/{}/unblock"},
    {BlockedList, "GET", kUser, "/v2/user/blocked-list"},

    {ModulesStatus, "GET", kInventory, "/v3/getModulesStatus"},
    {Notifications, "GET", "remoteNotificationURL", "{}/page/{n}/limit/{n}"},

    {Albums, "GET", kCatalogue, "/v2/albums"},
    {CollectionsOfAlbum, "GET", kCatalogue, "/v2/albums/{}/collections"},
    {GroupsOfCollection, "GET", kCatalogue, "/v2/collections/{}"},
    {TeamsOfGroup, "GET", kCatalogue, "/collection/{}/teams"},
    {CardsOfTeam, "GET", kCatalogue, "/collection/{}/{}/{}/cards"},
    {ChasePacks, "GET", kCatalogue, "/v2/chase/card/{}"},
    {Boxes, "GET", kCatalogue, "/v2/box"},
    {CoinBundles, "GET", kCatalogue, "/v2/coinBundle"},
    {Store, "GET", kCatalogue, "/v2/store"},
    {AppBundles, "GET", kCatalogue, "/v3/appBundle"},
    {Levels, "GET", kCatalogue, "/v2/levels"},

    {CardCopies, "POST", kInventory, "/v7/user/cards"},
    {Bookmark, "PUT", kInventory, "/user/cards/bookmark/{}"},
    {RemoveBookmark, "DELETE", kInventory, "/user/cards/bookmark/{}"},
    {Bookmarks, "POST", kInventory, "/v5/user/cards/bookmark"},
    {Wishlist, "GET", kInventory, "/user/wishList"},
    {AddWish, "POST", kInventory, "/user/wishList/{}"},
    {RemoveWish, "DELETE", kInventory, "/user/wishList/{}"},
    {FriendWishes, "GET", kInventory, "/wishList/{}"},
    {BuyWithCoin, "POST", kInventory, "/v3/buy/with/coin"},
    {UserPacks, "GET", kInventory, "/v2/user/packs"},
    {OpenPacks, "PUT", kInventory, "/v3/user/packs"},
    {VipStatus, "GET", kInventory, "/user_role"},
    {BonusStatus, "GET", kInventory, "/v2/user/rewards"},
    {ClaimBonus, "POST", kInventory, "/user/rewards"},

    {NeededCards, "POST", kBrand, "/collection/cards"},
    {CardBack, "GET", "remoteConfigURLForCardBack", "/api/cardback/details"},
    {TeamsArchive, "GET", "remoteConfigURLForTeamsList", "/mobile/teams"},
    {TeamDetails, "GET", "remoteConfigURLForTeamsList", "/teams"},
    {Brands, "GET", kBrand, "/brands"},
    {PackMeta, "GET", kBrand, "/packMeta"},
    {IapPurchase, "POST", "remoteConfigURLForIAPPurchase", "/purchase"},

    {AllTrades, "PUT", kTrade, "v1/trade"},
    {AlertTrades, "PUT", kTrade, "v1/new_trade"},
    {MyTrades, "PUT", kTrade, "v2/myTrades"},
    {RejectedTrades, "GET", kTrade, "v2/myTrades/rejected"},
    {CreateTrade, "POST", kTrade, "v1/trade"},
    {TradeDetails, "GET", kTrade, "v1/trade/{}"},
    {AlertTradeDetails, "GET", kTrade, "v1/new_trade/{}"},
    {WithdrawTrade, "DELETE", kTrade, "v1/trade/{}/delete"},
    {CreateBid, "POST", kTrade, "v1/new_trade/{}/bid"},
    {AcceptBid, "PUT", kTrade, "v2/new_trade/{}/bid/{}/accept"},
    {RejectBid, "PUT", kTrade, "v2/new_trade/{}/bid/{}/reject"},
    {DeleteBid, "DELETE", kTrade, "v1/trade/{}/bid/{}/delete"},
    {OnboardingBid, "POST", kTrade, "v1/onboarding/{}/bid"},
    {AcceptOnboardingBid, "PUT", kTrade, "v1/trade/{}/bid/{}/accept"},

    {AllContests, "GET", kContest, "/all-contests"},
    {MyContests, "GET", kContest, "/my-contests"},
    {SeasonGames, "GET", kContest, "/season/{}/games"},
    {ContestList, "GET", kContest, "/contests/list"},
    {HomeList, "GET", kContest, "/home-list"},
    {Reserve, "PUT", kContest, "/season/{}/reserve"},
    {Unreserve, "DELETE", kContest, "/season/{}/unreserve"},
    {IapPayment, "PUT", kContest, "/season/{}/iap"},
    {CoinPayment, "PUT", kContest, "/season/{}/coin-payment"},
    {SeasonRewards, "GET", kContest, "/rewards/{}"},
    {ContestTeam, "POST", kContest, "/team"},
    {CreatedTeam, "GET", kContest, "/team"},
    {SeasonLeaderboard, "GET", kContest, "/leaderboard/season/{}"},
    {ContestLeaderboard, "GET", kContest, "/leaderboard/contest/{}"},
    {ContestCardPoints, "GET", kContest, "/leaderboard/contest/{}/cards"},
    {SeasonCardPoints, "GET", kContest, "/leaderboard/season/{}/cards"},

    {LockCard, "GET", "LockCard", "{}/card"},
    {CaptureCard, "POST", "CaptureCard", "{}/card/{}/capture"},
});

// RouteRule indexes by route, so a row out of place would hand one call
// another's path.
constexpr bool EachRowIsItsRoute() {
    // Only the rows present are visited, so a table lacking its last rows would pass here; the
    // size assertion covers that case. Swapping the Login and Register rows fails at i = 0, where
    // the row says Register but Route(0) is Login.
    for (size_t i = 0; i < kRouteTable.size(); ++i)
        if (kRouteTable[i].route != static_cast<Route>(i)) return false;
    return true;
}
// Count must stay the last enumerator, since its value then equals the number of routes before it.
static_assert(kRouteTable.size() == static_cast<size_t>(Route::Count), "not one row per route");
static_assert(EachRowIsItsRoute(), "row i of the table is not Route(i)");

// Scans each pattern once, with a flag for being inside braces. It rejects a second "{" before the
// first is closed, and a pattern that ends inside one: "/a/{}/b" passes, while "/a/{" and "{{}}"
// fail.
constexpr bool EachSegmentIsClosed() {
    for (const RouteRow& row : kRouteTable) {
        bool open = false;
        for (char c : row.path) {
            if (c == '{' && open) return false;
            if (c == '{') open = true;
            if (c == '}') open = false;
        }
        if (open) return false;
    }
    return true;
}
static_assert(EachSegmentIsClosed(), "a segment of a route's path is not closed");

}  // namespace

// The route must be a real one, as Count would index one past the last row. The reference points
// into static storage, so callers may keep it for the whole run.
const RouteRow& RouteRule(Route route) { return kRouteTable[static_cast<size_t>(route)]; }

// The span views the table itself in enum order, so a row's position is also its route's value.
std::span<const RouteRow> RouteRows() { return kRouteTable; }

// Copies the pattern and replaces each brace group with the next segment, whatever stands between
// the braces. AcceptBid with "7" and "12" gives "v2/new_trade/7/bid/12/accept". The digits-only
// rule of "{n}" is left to the caller.
std::string RoutePath(Route route, std::initializer_list<std::string_view> segments) {
    const std::string_view path = RouteRule(route).path;
    std::string out;
    auto next = segments.begin();
    // The loop has no step of its own: a brace group advances past its "}", an ordinary character
    // advances by one.
    for (size_t i = 0; i < path.size();) {
        if (path[i] == '{') {
            // The search always succeeds because the assertion above proves that each "{" has a
            // later "}". Otherwise end would be npos, end + 1 would wrap to 0 and the loop would
            // start over.
            size_t end = path.find('}', i);
            // When segments run out, the group is dropped and nothing takes its place:
            // TradeDetails with no segment gives "v1/trade/". Surplus segments are ignored.
            if (next != segments.end()) out += *next++;
            i = end + 1;
        } else {
            out += path[i++];
        }
    }
    return out;
}
