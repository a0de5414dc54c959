/*
 * Answers the signed user routes for the social graph: listing, following, blocking and looking up
 * accounts. The graph lives in two maps on each account, following and blocked, keyed by the other
 * user's id, and relations and counts are worked out from them on every request. Register ties the
 * paths to the handlers. The list handlers filter all users, sort them, cut out a page and pass it
 * to Page, which builds each record through Listed. Follow, Unfollow and Block resolve the path's
 * user through Target and pass true with the reply only when they changed something.
 */
#include "tools/backend/SocialRoutes.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Text.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BackendState.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {
using platform::Json;

// Upper bound on users in one reply: l=1000 still gives at most 500.
constexpr int64_t kMaxPage = 500;

bool Follows(const UserAccount& a, const std::string& b) { return a.following.count(b) > 0; }
bool Blocks(const UserAccount& a, const std::string& b) { return a.blocked.count(b) > 0; }
// A block counts in both directions: whoever made it, neither user sees the other in lists, counts
// or details.
bool Hidden(const UserAccount& viewer, const UserAccount& other) {
    return Blocks(viewer, other.Id()) || Blocks(other, viewer.Id());
}

// How viewer stands to other: 1 both follow, 2 other follows viewer, 3 viewer follows other.
int Relation(const UserAccount& viewer, const UserAccount& other) {
    // The result is exclusive, so a mutual follow is 1 and is neither 2 nor 3. The route lambdas
    // in Register pass these same numbers.
    const bool mine = Follows(viewer, other.Id()), theirs = Follows(other, viewer.Id());
    if (mine && theirs) return 1;
    if (theirs) return 2;
    if (mine) return 3;
    return 0;
}

struct Counts {
    int friends = 0, followers = 0, following = 0;
};
// Walks all users once per call. Each other user lands in one counter at most: if A follows B and
// C and only B follows back, A has 1 friend, 0 followers and 1 following.
Counts CountsOf(const BackendState& state, const UserAccount& user) {
    Counts c;
    for (const auto& [id, other] : state.users) {
        if (id == user.Id() || Hidden(user, other)) continue;
        const int r = Relation(user, other);
        if (r == 1) ++c.friends;
        if (r == 2) ++c.followers;
        if (r == 3) ++c.following;
    }
    return c;
}

// The counts are those of the other user, while relation is seen from the viewer.
Json Listed(const BackendState& state, const UserAccount& viewer, const UserAccount& other) {
    Json record = SocialRoutes::WithCounts(state, other);
    record["relation"] = Relation(viewer, other);
    // Another user's sign-in details are theirs alone.
    record.erase("email_id");
    return record;
}

// Empty text gives the fallback; a sign, a letter or more than 18 digits gives nullopt. Eighteen
// digits fit in int64_t, so stoll cannot throw out of range here.
std::optional<int64_t> Number(const std::string& text, int64_t fallback) {
    if (text.empty()) return fallback;
    if (text.size() > 18 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoll(text);
}

// Strips leading white space only and upper-cases the rest, so "  ab " becomes "AB " with its
// trailing blank.
std::string Wanted(const BackendCall& call) {
    std::string k = call.Query("keyword");
    size_t i = 0;
    while (i < k.size() && std::isspace(static_cast<unsigned char>(k[i]))) ++i;
    return platform::Text::ToUpper(k.substr(i));
}

// wanted must already be upper case, as Wanted returns it; only the nickname is converted here.
bool Matches(const UserAccount& user, const std::string& wanted) {
    return wanted.empty() || platform::Text::ToUpper(user.Text("nick_name")).find(wanted) != std::string::npos;
}

// A missing or unreadable time counts as 0, which puts the user last in a newest-first list.
int64_t Created(const UserAccount& user) {
    auto n = Number(user.Text("created_date_time"), 0);
    return n ? *n : 0;
}

BackendReply BadPaging(const BackendCall& call) { return BackendReply::Json(call, 400, "The page is not valid."); }

// count is the number of matches over all pages, not the length of this list.
Json Page(const std::vector<const UserAccount*>& page, const BackendCall& call, size_t total) {
    Json list = Json::array();
    for (const UserAccount* u : page) list.push_back(Listed(call.state, *call.user, *u));
    return {{"list", list}, {"count", total}};
}

// Everyone but the caller, users without a nickname and blocked users, newest
// first; t is the creation time of the last user of the page before.
BackendReply AllUsers(BackendCall& call) {
    // An absent t gives 0, which means the first page.
    auto cursor = Number(call.Query("t"), 0);
    auto limit = Number(call.Query("l"), 50);
    if (!cursor || !limit || *limit <= 0) return BadPaging(call);
    const std::string wanted = Wanted(call);
    std::vector<const UserAccount*> matching;
    for (const auto& [id, user] : call.state.users)
        if (id != call.user->Id() && !user.Text("nick_name").empty() && !Hidden(*call.user, user) && Matches(user, wanted))
            matching.push_back(&user);
    // Equal creation times fall back to the id, so the order is the same on each request.
    std::stable_sort(matching.begin(), matching.end(), [](const UserAccount* a, const UserAccount* b) {
        if (Created(*a) != Created(*b)) return Created(*a) > Created(*b);
        return a->Id() < b->Id();
    });
    std::vector<const UserAccount*> page;
    for (const UserAccount* u : matching) {
        // The cursor itself is excluded: with creation times 90, 80 and 70, t=80 starts at 70.
        if (*cursor != 0 && Created(*u) >= *cursor) continue;
        if (static_cast<int64_t>(page.size()) >= std::min(*limit, kMaxPage)) break;
        page.push_back(u);
    }
    return BackendReply::Json(call, 200, "Success", {{"data", Page(page, call, matching.size())}});
}

// One relation's list by nickname, paged by number.
BackendReply RelationList(BackendCall& call, int relation) {
    auto pageNo = Number(call.Query("p"), 0);
    auto limit = Number(call.Query("l"), 50);
    if (!pageNo || !limit || *limit <= 0) return BadPaging(call);
    const std::string wanted = Wanted(call);
    std::vector<const UserAccount*> matching;
    for (const auto& [id, user] : call.state.users)
        if (id != call.user->Id() && !Hidden(*call.user, user) && Relation(*call.user, user) == relation &&
            Matches(user, wanted))
            matching.push_back(&user);
    std::stable_sort(matching.begin(), matching.end(), [](const UserAccount* a, const UserAccount* b) {
        return platform::Text::ToUpper(a->Text("nick_name")) < platform::Text::ToUpper(b->Text("nick_name"));
    });
    const int64_t size = std::min(*limit, kMaxPage);
    // Pages count from 0. With 120 matches and l=50, p=2 covers 100 to 120, and p=3 is clamped to
    // 120 and comes out empty.
    const size_t from = static_cast<size_t>(std::min<int64_t>(*pageNo * size, static_cast<int64_t>(matching.size())));
    const size_t to = std::min(matching.size(), from + static_cast<size_t>(size));
    std::vector<const UserAccount*> page(matching.begin() + static_cast<std::ptrdiff_t>(from),
                                         matching.begin() + static_cast<std::ptrdiff_t>(to));
    return BackendReply::Json(call, 200, "Success", {{"data", Page(page, call, matching.size())}});
}

// The user a path names, when the caller may act on them.
UserAccount* Target(BackendCall& call, std::optional<BackendReply>& refusal) {
    // refusal is set exactly when the result is null, which is what lets the callers dereference
    // it after a null check.
    UserAccount* other = call.state.FindUser(call.Capture(1));
    if (!other) refusal = BackendReply::Json(call, 404, "No such user.");
    else if (other->Id() == call.user->Id()) refusal = BackendReply::Json(call, 400, "That is you.");
    return refusal ? nullptr : other;
}

BackendReply Follow(BackendCall& call) {
    std::optional<BackendReply> refusal;
    UserAccount* other = Target(call, refusal);
    if (!other) return *refusal;
    if (Hidden(*call.user, *other)) return BackendReply::Json(call, 403, "This user cannot be followed.");
    // A second follow is the same follow.
    if (Follows(*call.user, other->Id())) return BackendReply::Json(call, 200, "Already following.");
    call.user->following[other->Id()] = call.now;
    return BackendReply::Json(call, 200, "Followed.", Json::object(), true);
}

BackendReply Unfollow(BackendCall& call) {
    std::optional<BackendReply> refusal;
    UserAccount* other = Target(call, refusal);
    if (!other) return *refusal;
    // Erasing nothing means there was no follow, and the reply then reports no change.
    if (call.user->following.erase(other->Id()) == 0) return BackendReply::Json(call, 200, "Not following.");
    return BackendReply::Json(call, 200, "Unfollowed.", Json::object(), true);
}

BackendReply Block(BackendCall& call) {
    std::optional<BackendReply> refusal;
    UserAccount* other = Target(call, refusal);
    if (!other) return *refusal;
    if (Blocks(*call.user, other->Id())) return BackendReply::Json(call, 200, "Already blocked.");
    call.user->blocked[other->Id()] = call.now;
    // A block ends the follows both ways.
    call.user->following.erase(other->Id());
    // This edits the other account as well, so one block can change two users.
    other->following.erase(call.user->Id());
    return BackendReply::Json(call, 200, "Blocked.", Json::object(), true);
}

BackendReply UserDetails(BackendCall& call) {
    // A blocked user gets the same 404 as an unknown id.
    const UserAccount* other = call.state.FindUser(call.Query("id"));
    if (!other || Hidden(*call.user, *other)) return BackendReply::Json(call, 404, "No such user.");
    // data is an array even though it holds a single record.
    return BackendReply::Json(call, 200, "Success", {{"data", Json::array({Listed(call.state, *call.user, *other)})}});
}

}  // namespace

Json SocialRoutes::WithCounts(const BackendState& state, const UserAccount& user) {
    // Works on a copy; the counts are not written back to the account.
    Json record = user.record;
    const Counts c = CountsOf(state, user);
    record["friends"] = c.friends;
    record["followers"] = c.followers;
    record["following"] = c.following;
    return record;
}

void SocialRoutes::Register(BackendServer& server) {
    const std::string user = BackendServer::Literal(server.config().PathOf("remoteConfigURLForUser"));
    constexpr HeaderSet kSigned = HeaderSet::Generic;
    constexpr Stamp kText = Stamp::Text;
    server.Add("GET", user + RoutePattern(Route::AllUsers), kSigned, kText, AllUsers);
    // The number selects the relation as Relation returns it: 1 friends, 2 followers, 3 followed
    // users.
    server.Add("GET", user + RoutePattern(Route::Friends), kSigned, kText, [](BackendCall& c) { return RelationList(c, 1); });
    server.Add("GET", user + RoutePattern(Route::Followers), kSigned, kText, [](BackendCall& c) { return RelationList(c, 2); });
    server.Add("GET", user + RoutePattern(Route::Followings), kSigned, kText, [](BackendCall& c) { return RelationList(c, 3); });
    server.Add("GET", user + RoutePattern(Route::UserDetails), kSigned, kText, UserDetails);
    server.Add("POST", user + RoutePattern(Route::Follow), kSigned, kText, Follow);
    server.Add("PUT", user + RoutePattern(Route::Unfollow), kSigned, kText, Unfollow);
    server.Add("POST", user + RoutePattern(Route::Block), kSigned, kText, Block);
}

}  // namespace backend
