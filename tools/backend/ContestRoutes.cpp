/*
 * Answers the contest endpoints: it lists contests, holds and sells seats, pays rewards, and shows
 * games and leaderboards. Register binds each route to a handler, which finds the contest by the
 * id in the URL, checks the caller, changes the state where needed and replies. Seats live in
 * contestSeats under season and user: a reservation has an end time, and Join turns it into a
 * lasting entry. Statuses are not stored but worked out from the shifted contest times and the
 * call's clock. A handler that alters the state has to mark its reply as changed.
 */
#include "tools/backend/ContestRoutes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/store/PurchaseRecords.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/ContestBoards.h"
#include "tools/backend/ContestTeams.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/PurchaseRoutes.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

constexpr int64_t kDay = 24 * 3600;

// Contest times move on by whole days from the anchor they were made at, so a
// kept state's contests stay current while their statuses stay put within a day.
int64_t ShiftOf(const BackendState& state, int64_t now) {
    // A state without an anchor uses now itself, so nothing is shifted. With the anchor 200000
    // seconds ago, 200000 / 86400 gives 2 whole days and the base is the anchor plus 172800.
    const int64_t anchor = JsonFields::Int(state.contests, "anchor", now);
    return anchor + std::max<int64_t>(0, (now - anchor) / kDay) * kDay;
}

const Json& Contests(const BackendState& state) {
    static const Json kNone = Json::array();
    auto it = state.contests.find("list");
    return it != state.contests.end() && it->is_array() ? *it : kNone;
}

// The pointer leads into the state's own list and holds only while that list is unchanged.
const Json* FindContest(const BackendState& state, const std::string& seasonId) {
    for (const Json& c : Contests(state))
        if (JsonFields::Text(c, "season_id") == seasonId) return &c;
    return nullptr;
}

// The start belongs to the run and the end does not: with 100 to 200, second 100 is RUNNING and
// second 200 is COMPLETED.
std::string StatusAt(int64_t start, int64_t end, int64_t now) {
    if (now < start) return "SCHEDULED";
    if (now >= end) return "COMPLETED";
    return "RUNNING";
}

std::string StatusOf(const BackendState& state, const Json& c, int64_t now) {
    const int64_t base = ShiftOf(state, now);
    return StatusAt(base + JsonFields::Int(c, "start"), base + JsonFields::Int(c, "end"), now);
}

bool IsVip(const UserAccount& user, int64_t now) { return user.vipExpiresAt > now; }

// May return a seat whose reservation has run out, since such entries can stay in the map; callers
// have to test joinedAt or reservedUntil.
const ContestSeat* SeatOf(const BackendState& state, const std::string& seasonId, const std::string& userId) {
    auto it = state.contestSeats.find({seasonId, userId});
    return it == state.contestSeats.end() ? nullptr : &it->second;
}

// A joined seat holds whatever the time; a reservation stops counting at the second it ends.
bool Holds(const ContestSeat& seat, int64_t now) { return seat.joinedAt > 0 || seat.reservedUntil > now; }

// Seats held: by the seed's other players, joined entries and reservations still running.
int64_t SeatsTaken(const BackendState& state, const Json& c, int64_t now) {
    const std::string id = JsonFields::Text(c, "season_id");
    int64_t taken = JsonFields::Int(c, "taken");
    // Expired reservations are skipped here, which frees their seats without a clean-up.
    for (const auto& [key, seat] : state.contestSeats)
        if (key.first == id && Holds(seat, now)) ++taken;
    return taken;
}

bool IsFull(const BackendState& state, const Json& c, int64_t now) {
    const int64_t total = JsonFields::Int(c, "t_slots");
    // A slot total of 0 or less means no limit. With 10 slots and 8 taken in the seed, one joined
    // seat and one running reservation make the contest full.
    return total > 0 && SeatsTaken(state, c, now) >= total;
}

// The contest as one caller sees it: joined or not, free seats counting live
// reservations, its status now, and whether it asks a passcode (never the passcode).
Json ContestFor(const BackendState& state, const Json& c, const UserAccount& user, int64_t now) {
    const int64_t base = ShiftOf(state, now);
    const ContestSeat* seat = SeatOf(state, JsonFields::Text(c, "season_id"), user.Id());
    // The state counts in seconds, while the times in the reply are milliseconds. A reservation
    // alone does not set joined, and f_slots carries the seats taken, not those left.
    return {{"type", c["type"]},
            {"season_id", c["season_id"]},
            {"contest_id", c["contest_id"]},
            {"name", c["name"]},
            {"start_date_time", (base + JsonFields::Int(c, "start")) * 1000},
            {"end_date_time", (base + JsonFields::Int(c, "end")) * 1000},
            {"status", StatusOf(state, c, now)},
            {"entry_mode", c["entry_mode"]},
            {"coin_price", c["coin_price"]},
            {"currency_price", c["currency_price"]},
            {"bundle_name", c["bundle_name"]},
            {"bundle_id", c["bundle_id"]},
            {"joined", seat && seat->joinedAt > 0},
            {"password", !JsonFields::Text(c, "passcode").empty()},
            {"vip", c.value("vip", false)},
            {"t_slots", c["t_slots"]},
            {"f_slots", SeatsTaken(state, c, now)},
            {"description", c["description"]},
            {"c_rewards", c.value("c_rewards", Json::array())},
            {"s_rewards", c.value("s_rewards", Json::array())}};
}

// The changed flag defaults to false, so a caller that altered the state must pass true itself.
BackendReply Answer(BackendCall& call, int status, const std::string& message, const Json& fields = Json::object(),
                    bool changed = false) {
    call.stamp = Stamp::Int64;
    return BackendReply::Json(call, status, message, fields, changed);
}

BackendReply List(BackendCall& call, bool mine) {
    // Runs before the mode is checked, and its result goes into both answers as the changed flag,
    // the 400 included, because by then the state may already differ.
    const bool released = ContestTeams::ReleaseFinished(call.state, call.now);
    const std::string mode = call.Query("entry_mode");
    if (mode != "VIP" && mode != "REGULAR") return Answer(call, 400, "Unknown entry mode.", {}, released);
    Json list = Json::array();
    for (const Json& c : Contests(call.state)) {
        if (c.value("vip", false) != (mode == "VIP")) continue;
        const ContestSeat* seat = SeatOf(call.state, JsonFields::Text(c, "season_id"), call.user->Id());
        if (mine && !(seat && Holds(*seat, call.now))) continue;
        list.push_back(ContestFor(call.state, c, *call.user, call.now));
    }
    return Answer(call, 200, "Success", {{"data", {{"season_mata_id", ""}, {"contest_schedules", list}}}}, released);
}

// Compares every byte whatever the first difference, so the time taken tells nothing of the passcode.
bool SameSecret(const std::string& a, const std::string& b) {
    const size_t n = std::max(a.size(), b.size());
    // The length goes in first: a missing byte is read as 0 below, so a string with an extra zero
    // byte at its end would otherwise pass as equal.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

// Why a seat cannot be had now, or empty. The checks every way in shares.
std::string SeatRefusal(const BackendState& state, const Json& c, const UserAccount& user, int64_t now) {
    // A scheduled contest may be joined as well as a running one; only a completed one is closed.
    if (StatusOf(state, c, now) == "COMPLETED") return "This contest has ended.";
    if (c.value("vip", false) && !IsVip(user, now)) return "Only VIP members can join this contest.";
    return {};
}

// The checks run in a fixed order: joined already, contest open, passcode, own reservation, free
// seat. A new seat entry is written only when they have all passed.
BackendReply Reserve(BackendCall& call) {
    const Json* c = FindContest(call.state, call.Capture(1));
    if (!c) return Answer(call, 404, "No such contest.");
    UserAccount& user = *call.user;
    const std::string season = JsonFields::Text(*c, "season_id");
    ContestSeat* seat = nullptr;
    if (auto it = call.state.contestSeats.find({season, user.Id()}); it != call.state.contestSeats.end()) seat = &it->second;
    // Answered before the other checks, so a player who joined gets the same reply even after the
    // contest has ended.
    if (seat && seat->joinedAt > 0) return Answer(call, 200, "You have joined this contest.", {{"data", "joined"}});
    // The URL's vip= is the app's claim; the account's VIP time decides.
    if (std::string why = SeatRefusal(call.state, *c, user, call.now); !why.empty()) return Answer(call, 400, why);
    bool changed = false;
    const std::string passcode = JsonFields::Text(*c, "passcode");
    if (!passcode.empty()) {
        auto& tries = call.state.passcodeTries[{user.Id(), season}];
        const size_t before = tries.size();
        // Only wrong tries within the last kPasscodeWindow seconds count, so a block wears off as
        // the oldest ones age out.
        tries.erase(std::remove_if(tries.begin(), tries.end(),
                                   [&](int64_t at) { return at <= call.now - ContestRoutes::kPasscodeWindow; }),
                    tries.end());
        // The removal alone is a change of state, and the refusals below must report it.
        changed = tries.size() != before;
        // Tested before the passcode is compared: at the limit even the right one is refused. A
        // call refused here adds no try, so repeating it does not lengthen the wait.
        if (static_cast<int>(tries.size()) >= ContestRoutes::kPasscodeTries)
            return Answer(call, 429, "Too many wrong passcodes. Please try again later.", {}, changed);
        if (!SameSecret(call.Query("password"), passcode)) {
            tries.push_back(call.now);
            return Answer(call, 400, "The passcode is not right.", {}, true);
        }
    }
    // A renewal has to come before the IsFull test, which counts the caller's own seat: with 10
    // slots, 9 others and this reservation would read as full.
    if (seat && seat->reservedUntil > call.now) {
        seat->reservedUntil = call.now + ContestRoutes::kReservationSeconds;
        return Answer(call, 200, "Your seat is reserved.", {{"data", "reserved"}}, true);
    }
    // A caller whose reservation ran out arrives here and competes for a free seat like a
    // newcomer.
    if (IsFull(call.state, *c, call.now)) return Answer(call, 400, "This contest is full.", {}, changed);
    ContestSeat& held = call.state.contestSeats[{season, user.Id()}];
    // Replaces an expired entry if there is one. The 0 after the end time is joinedAt, which marks
    // the seat as held but not joined.
    held = ContestSeat{season, user.Id(), call.now + ContestRoutes::kReservationSeconds, 0, "", 0, ""};
    return Answer(call, 200, "Your seat is reserved.", {{"data", "reserved"}}, true);
}

// Repeating the call gives success again, as a seat that is already gone counts as released.
BackendReply Unreserve(BackendCall& call) {
    const Json* c = FindContest(call.state, call.Capture(1));
    if (!c) return Answer(call, 404, "No such contest.");
    auto it = call.state.contestSeats.find({JsonFields::Text(*c, "season_id"), call.user->Id()});
    if (it == call.state.contestSeats.end()) return Answer(call, 200, "Nothing was held.", {{"data", "released"}});
    // A joined seat is kept: this call gives up reservations only.
    if (it->second.joinedAt > 0) return Answer(call, 200, "You have joined this contest.", {{"data", "joined"}});
    call.state.contestSeats.erase(it);
    return Answer(call, 200, "Your seat was released.", {{"data", "released"}}, true);
}

// A seat the caller may take now: its running reservation, or a free seat of a
// contest that asks no passcode. Empty when it may.
std::string TakeableRefusal(const BackendState& state, const Json& c, const UserAccount& user, int64_t now) {
    // Asked again when the seat is taken, because the contest can end or the VIP time run out
    // after it was reserved.
    if (std::string why = SeatRefusal(state, c, user, now); !why.empty()) return why;
    const ContestSeat* seat = SeatOf(state, JsonFields::Text(c, "season_id"), user.Id());
    // Reserve has already checked the passcode and found room for this seat, so a running
    // reservation skips both tests below.
    if (seat && seat->reservedUntil > now) return {};
    // Nothing here takes a passcode, so such a contest is entered only by way of Reserve.
    if (!JsonFields::Text(c, "passcode").empty()) return "Enter the contest's passcode first.";
    if (IsFull(state, c, now)) return "This contest is full.";
    return {};
}

// Makes no checks of its own; the callers ask TakeableRefusal first. It overwrites the
// reservation, setting its end time to 0 and joinedAt to now, which makes the seat lasting.
void Join(BackendState& state, const Json& c, const UserAccount& user, int64_t now, const std::string& paidWith,
          int64_t coins, const std::string& token) {
    const std::string season = JsonFields::Text(c, "season_id");
    state.contestSeats[{season, user.Id()}] = ContestSeat{season, user.Id(), 0, now, paidWith, coins, token};
}

// A team is saved only by a player of the contest; a free contest's first save
// takes the seat, from the caller's reservation or a free one.
std::string SeatForTeam(BackendCall& call, const Json& c) {
    // Handed to SaveTeam as a callback. An empty result means the caller has a seat, and for a
    // free contest that seat may have been taken just now as a side effect.
    const ContestSeat* seat = SeatOf(call.state, JsonFields::Text(c, "season_id"), call.user->Id());
    if (seat && seat->joinedAt > 0) return {};
    if (JsonFields::Text(c, "entry_mode") != "FREE") return "Join this contest first.";
    if (std::string why = TakeableRefusal(call.state, c, *call.user, call.now); !why.empty()) return why;
    Join(call.state, c, *call.user, call.now, "free", 0, "");
    return {};
}

BackendReply CoinPayment(BackendCall& call) {
    const Json* c = FindContest(call.state, call.Capture(1));
    if (!c) return Answer(call, 404, "No such contest.");
    const std::string mode = JsonFields::Text(*c, "entry_mode");
    if (mode != "COINS" && mode != "COINS_OR_INAPP") return Answer(call, 400, "This contest is not paid with coins.");
    UserAccount& user = *call.user;
    // Paid once: a repeat answers as the first did and takes nothing.
    if (const ContestSeat* seat = SeatOf(call.state, JsonFields::Text(*c, "season_id"), user.Id()); seat && seat->joinedAt > 0)
        return Answer(call, 200, "You have joined this contest.", {{"data", "joined"}});
    if (std::string why = TakeableRefusal(call.state, *c, user, call.now); !why.empty()) return Answer(call, 400, why);
    // A negative price would add coins when subtracted, so it counts as 0.
    const int64_t price = std::max<int64_t>(0, JsonFields::Int(*c, "coin_price"));
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    // A balance equal to the price is enough: 500 coins pay a price of 500 and leave 0.
    if (coins < price) return Answer(call, 400, "You do not have enough coins.");
    // No refusal stands between this deduction and Join; a check added later belongs above it, or
    // coins could go without a seat.
    score["coins"] = coins - price;
    Join(call.state, *c, user, call.now, "coins", price, "");
    return Answer(call, 200, "You have joined this contest.", {{"data", "joined"}}, true);
}

// What a paid receipt that cannot be a seat is worth in coins: the entry's coin
// price, else the coins the store item would have granted, else its money price
// at the store's rate of a thousand coins a unit.
int64_t CoinsFor(const Json* contest, const Payment& payment) {
    if (contest && JsonFields::Int(*contest, "coin_price") > 0) return JsonFields::Int(*contest, "coin_price");
    const int64_t granted = JsonFields::Int(JsonFields::Object(payment.item, "grant"), "no_of_coins");
    if (granted > 0) return granted;
    // Rounding matters because prices are binary fractions: 4.99 * 1000 may land just under 4990,
    // and a plain cast would then lose a coin.
    return static_cast<int64_t>(std::llround(payment.item.value("price", 0.0) * 1000));
}

// Builds the reply from the saved record, so the first delivery and later repeats of a receipt
// read the same.
BackendReply Stored(BackendCall& call, const DeliveredPurchase& p) {
    call.stamp = Stamp::Int64;
    const int status = static_cast<int>(JsonFields::Int(p.reply, "status", 200));
    return BackendReply::Json(call, status, JsonFields::Text(p.reply, "message"), JsonFields::Object(p.reply, "fields"));
}

// A verified, paid receipt is never refused for a business reason: it pays for
// the seat when one can be had, else its price goes to the buyer's coins.
BackendReply IapPayment(BackendCall& call, const std::string& publicKey) {
    PurchaseRoutes::CheckedReceipt receipt;
    if (auto refused = PurchaseRoutes::CheckReceipt(call, publicKey, receipt)) return *refused;
    UserAccount& user = *call.user;
    // The token is looked up before anything is given, so sending a receipt again returns the
    // first outcome and grants nothing more.
    if (auto done = call.state.purchases.find(receipt.token); done != call.state.purchases.end()) {
        if (done->second.userId != user.Id())
            return PurchaseRoutes::RefuseReceipt(call, "This purchase belongs to another account.");
        return Stored(call, done->second);
    }
    const std::string season = call.Capture(1);
    const Json* c = FindContest(call.state, season);
    DeliveredPurchase purchase;
    purchase.id = BackendState::NewId();
    purchase.userId = user.Id();
    purchase.productId = receipt.payment->productId;
    purchase.kind = "contest";
    purchase.token = receipt.token;
    purchase.createdAt = call.now;
    // The contest may be missing and the paid receipt still has to be settled, so both lookups
    // allow for null.
    const std::string mode = c ? JsonFields::Text(*c, "entry_mode") : std::string();
    const ContestSeat* seat = c ? SeatOf(call.state, season, user.Id()) : nullptr;
    std::string why;
    // The first reason found wins, and the null test must stay first because the later branches
    // read through c.
    if (!c) why = "No such contest.";
    else if (mode != "INAPP" && mode != "COINS_OR_INAPP") why = "This contest is not sold in the store.";
    else if (JsonFields::Text(*c, "bundle_name") != receipt.payment->productId) why = "The receipt is for another product.";
    else if (seat && seat->joinedAt > 0) why = "You have joined this contest already.";
    else why = TakeableRefusal(call.state, *c, user, call.now);
    if (why.empty()) {
        Join(call.state, *c, user, call.now, "iap", 0, receipt.token);
        purchase.reply = {{"status", 200}, {"message", "You have joined this contest."}, {"fields", {{"data", "joined"}}}};
    } else {
        // Each reason set above ends in coins. A contest with a coin price of 300 credits 300,
        // whatever the store item grants.
        const int64_t coins = CoinsFor(c, *receipt.payment);
        Json& score = user.record["score"];
        score["coins"] = score.value("coins", int64_t{0}) + coins;
        purchase.coinsGranted = coins;
        // The status is 400 because no seat was given, while the code and the coin count tell the
        // app that the price was credited.
        purchase.reply = {{"status", 400},
                          {"message", why + " The price was added to your coins."},
                          {"fields", {{"code", kReceiptCreditedCode}, {"coins", coins}}}};
    }
    // Recorded on both paths, so a repeat finds it above. The local record has been moved from, so
    // use stored and not purchase from here on.
    const DeliveredPurchase& stored = call.state.purchases[receipt.token] = std::move(purchase);
    BackendReply reply = Stored(call, stored);
    // Stored also serves repeats and does not ask for the flag; this first delivery did alter the
    // state.
    reply.changed = true;
    return reply;
}

// The reward of the tier that covers the rank, or 0.
int64_t RewardFor(const Json& tiers, int64_t rank) {
    // A rank of 0 means unranked. Both ends of a tier count: with tiers 1 to 1 for 500 and 2 to 10
    // for 100, rank 10 earns 100 and rank 11 nothing.
    if (rank <= 0 || !tiers.is_array()) return 0;
    for (const Json& t : tiers)
        if (rank >= JsonFields::Int(t, "rank_from") && rank <= JsonFields::Int(t, "rank_to")) return JsonFields::Int(t, "reward");
    return 0;
}

// The user's rewards from the final ranks of the contest's finished weeks and
// season; each is credited once per week or season and user.
BackendReply Rewards(BackendCall& call) {
    const Json* c = FindContest(call.state, call.Capture(1));
    if (!c) return Answer(call, 404, "No such contest.");
    UserAccount& user = *call.user;
    const int64_t base = ShiftOf(call.state, call.now);
    const Json& results = JsonFields::Object(*c, "results");
    bool changed = false;
    auto credit = [&](const std::string& key, int64_t coins) {
        // The record in contestCredits is what stops a second payment when the app asks again. A
        // reward of 0 leaves no record.
        if (coins <= 0 || call.state.contestCredits.count({user.Id(), key})) return;
        call.state.contestCredits[{user.Id(), key}] = coins;
        Json& score = user.record["score"];
        score["coins"] = score.value("coins", int64_t{0}) + coins;
        changed = true;
    };
    auto rankIn = [&](const std::string& key) { return JsonFields::Int(JsonFields::Object(results, key.c_str()), user.Id().c_str()); };
    Json weekly = Json::array();
    for (const Json& week : c->value("weeks", Json::array())) {
        const std::string id = JsonFields::Text(week, "contest_id");
        const int64_t rank = rankIn(id);
        // A week that has not ended is left out even if the results already hold a rank for it.
        if (rank <= 0 || StatusAt(base + JsonFields::Int(week, "start"), base + JsonFields::Int(week, "end"), call.now) != "COMPLETED")
            continue;
        const int64_t reward = RewardFor((*c)["c_rewards"], rank);
        credit(id, reward);
        weekly.push_back({{"name", week["contest_name"]}, {"rank", rank}, {"reward", reward > 0 ? std::to_string(reward) : "-"}});
    }
    // Sent as it is, with rank 0 and a dash, until the season is completed and the user has a rank
    // in it.
    Json season = {{"name", (*c)["name"]}, {"rank", 0}, {"reward", "-"}};
    if (const int64_t rank = rankIn("season"); rank > 0 && StatusOf(call.state, *c, call.now) == "COMPLETED") {
        const int64_t reward = RewardFor((*c)["s_rewards"], rank);
        // The prefix keeps the season's credit apart from a week whose contest id is the same
        // text.
        credit("season:" + JsonFields::Text(*c, "season_id"), reward);
        season = {{"name", (*c)["name"]}, {"rank", rank}, {"reward", reward > 0 ? std::to_string(reward) : "-"}};
    }
    return Answer(call, 200, "Success", {{"data", {{"contest_rewards", weekly}, {"season_rewards", season}}}}, changed);
}

// A game as the schedule shows it: scheduled before kick-off, in progress (half
// time from the 45th to the 60th minute) up to 105 minutes after, complete
// after; the score counts the goals of the match minutes played so far.
Json GameAt(const Json& g, int64_t kickoff, int64_t now) {
    // Integer division drops the fraction toward zero, so 30 seconds before kick-off also gives 0;
    // the code below therefore compares now with kickoff to tell whether the game has begun.
    const int64_t elapsed = (now - kickoff) / 60;
    std::string status = "complete";
    if (now < kickoff) status = "scheduled";
    else if (elapsed >= 45 && elapsed < 60) status = "halftime";
    else if (elapsed < 105) status = "inprogress";
    // Match minutes leave out the 15 of half time: 50 elapsed minutes give 45, 70 give 55, and
    // from 105 on it stays 90. The -1 keeps a goal of minute 0 out before kick-off.
    const int64_t minute = now < kickoff ? -1 : elapsed < 45 ? elapsed : elapsed < 60 ? 45 : std::min<int64_t>(90, elapsed - 15);
    int home = 0, away = 0;
    for (const Json& e : g.value("events", Json::array()))
        if (JsonFields::Text(e, "type") == "goal" && JsonFields::Int(e, "minute") <= minute)
            (JsonFields::Text(e, "side") == "home" ? home : away) += 1;
    // Before kick-off both scores are -1, which sets a game not yet begun apart from one at 0 to
    // 0.
    const bool started = now >= kickoff;
    return {{"id", std::to_string(JsonFields::Int(g, "match_id"))},
            {"match_id", g["match_id"]},
            {"home_team_id", g["home_team_id"]},
            {"away_team_id", g["away_team_id"]},
            {"home_team_name", g["home_team_name"]},
            {"away_team_name", g["away_team_name"]},
            {"home_team_logo", ""},
            {"away_team_logo", ""},
            {"match_date", kickoff * 1000},
            {"game_status", status},
            {"away_team_points", started ? away : -1},
            {"home_team_points", started ? home : -1}};
}

// The season's weeks in order (a single contest as its one week), each with its
// status from the server clock.
BackendReply Games(BackendCall& call) {
    const Json* c = FindContest(call.state, call.Capture(1));
    if (!c) return Answer(call, 404, "No such contest.");
    const int64_t base = ShiftOf(call.state, call.now);
    Json weeks = Json::array();
    const int64_t started = JsonFields::Int(call.state.contests, "served_from", call.now);
    for (const Json& week : c->value("weeks", Json::array())) {
        const int64_t start = base + JsonFields::Int(week, "start"), end = base + JsonFields::Int(week, "end");
        Json games = Json::array();
        // Uses the same kick-off rule as EventsOf, so the schedule and the leaderboard agree on
        // when a game starts.
        for (const Json& g : week.value("games", Json::array()))
            games.push_back(GameAt(g, (g.value("from_start", false) ? started : base) + JsonFields::Int(g, "kickoff"), call.now));
        weeks.push_back({{"contest_id", week["contest_id"]},
                         {"start_date_time", start * 1000},
                         {"end_date_time", end * 1000},
                         {"contest_name", week["contest_name"]},
                         {"status", StatusAt(start, end, call.now)},
                         {"games", games},
                         {"players", Json::array()},
                         {"timestamp", call.now * 1000}});
    }
    // Both lists are present in the reply; the contest's type decides which one is filled.
    Json data = {{"season_mata_id", ""}, {"contest_schedules", Json::array()}, {"season_schedules", Json::array()}};
    if (JsonFields::Text(*c, "type") == "SINGLE_CONTEST") {
        data["contest_schedules"] = weeks;
    } else {
        data["season_schedules"].push_back({{"season_id", (*c)["season_id"]},
                                            {"season_name", (*c)["name"]},
                                            {"start_date_time", (base + JsonFields::Int(*c, "start")) * 1000},
                                            {"end_date_time", (base + JsonFields::Int(*c, "end")) * 1000},
                                            {"status", StatusOf(call.state, *c, call.now)},
                                            {"contest_schedules", weeks}});
    }
    return Answer(call, 200, "Success", {{"data", data}});
}

// The contest a board id names: a season id, or the contest id of one of its weeks.
const Json* ContestOfBoard(const BackendState& state, const std::string& id, bool season, std::string& weekId) {
    // For a season, weekId is left as the caller passed it, empty, which Board and Cards take as
    // all weeks.
    for (const Json& c : Contests(state)) {
        if (season && JsonFields::Text(c, "season_id") == id) return &c;
        if (!season)
            for (const Json& w : c.value("weeks", Json::array()))
                if (JsonFields::Text(w, "contest_id") == id) {
                    weekId = id;
                    return &c;
                }
    }
    return nullptr;
}

Json RowJson(const ContestBoards::Row& r) {
    return {{"user_id", r.userId}, {"user_nick_name", r.nickName}, {"user_image_url", ""}, {"points", r.points}, {"rank", r.rank}};
}

// A window of ranks, both ends inclusive; the caller's own row comes from its session, not the query.
BackendReply Leaderboard(BackendCall& call, bool season) {
    std::string weekId;
    const Json* c = ContestOfBoard(call.state, call.Capture(1), season, weekId);
    if (!c) return Answer(call, 404, "No such leaderboard.");
    // Text that is not a number reads as 0. Ranks begin at 1, so a start of 0 finds the same rows
    // as 1.
    const int64_t from = std::max<int64_t>(0, std::atoll(call.Query("range_from").c_str()));
    const int64_t to = std::atoll(call.Query("range_to").c_str());
    // The span limits the window to 201 ranks: 1 to 201 passes, 1 to 202 does not.
    if (to < from || to - from > 200) return Answer(call, 400, "The ranks asked for are not a window.");
    const auto rows = ContestBoards::Board(call.state, *c, weekId, call.now);
    Json others = Json::array();
    // Stays as it is, with rank 0, for a caller who is not on the board.
    Json me = {{"user_id", call.user->Id()}, {"user_nick_name", call.user->Text("nick_name")}, {"user_image_url", ""}, {"points", 0}, {"rank", 0}};
    // All rows are walked rather than just the window, since the caller's own may lie outside it;
    // when it lies inside, it appears in both places.
    for (const auto& r : rows) {
        if (r.rank >= from && r.rank <= to) others.push_back(RowJson(r));
        if (r.userId == call.user->Id()) me = RowJson(r);
    }
    const int maxRank = static_cast<int>(rows.size());
    call.stamp = Stamp::Int64;
    return BackendReply::Json(call, 200, "Success",
                              {{"data", {{"other_users", others}, {"current_user", me}, {"maxRank", maxRank}}}, {"maxRank", maxRank}});
}

BackendReply CardPoints(BackendCall& call, bool season) {
    std::string weekId;
    const Json* c = ContestOfBoard(call.state, call.Capture(1), season, weekId);
    if (!c) return Answer(call, 404, "No such leaderboard.");
    const std::string userId = call.Query("user_id");
    // The whole board is worked out because a rank exists only relative to the other players.
    // Cards below gets the same week and time, so its points match this row.
    const auto rows = ContestBoards::Board(call.state, *c, weekId, call.now);
    auto row = std::find_if(rows.begin(), rows.end(), [&](const ContestBoards::Row& r) { return r.userId == userId; });
    if (row == rows.end()) return Answer(call, 404, "This player has no team in the contest.");
    const Json points = {{"id", ""}, {"season_id", (*c)["season_id"]}, {"contest_id", weekId}, {"user_id", row->userId},
                         {"points", row->points}, {"rank", row->rank}, {"user_nick_name", row->nickName}, {"user_image_url", ""}};
    return Answer(call, 200, "Success",
                  {{"data", {{"user_points", points}, {"cards_points", ContestBoards::Cards(call.state, *c, weekId, userId, call.now)},
                             {"maxRank", static_cast<int>(rows.size())}}}});
}

}  // namespace

void ContestRoutes::Register(BackendServer& server, const std::string& receiptPublicKey) {
    // The running week's games are kept near the backend's start.
    server.WithState([&](BackendState& state) {
        // Games marked from_start are timed from this moment, both in the schedule and on the
        // boards, so each registration sets it anew.
        if (state.contests.is_object()) state.contests["served_from"] = server.Now();
    });
    const std::string base = BackendServer::Literal(server.config().PathOf("remoteContestsDataURL"));
    auto add = [&](const char* method, Route route, BackendServer::Handler handler) {
        server.Add(method, base + RoutePattern(route), HeaderSet::Generic, Stamp::Int64, std::move(handler));
    };
    add("GET", Route::AllContests, [](BackendCall& call) { return List(call, false); });
    add("GET", Route::MyContests, [](BackendCall& call) { return List(call, true); });
    add("PUT", Route::Reserve, Reserve);
    add("DELETE", Route::Unreserve, Unreserve);
    add("PUT", Route::CoinPayment, CoinPayment);
    // The key is captured by value because the handler is called after Register has returned, when
    // the reference may no longer hold.
    add("PUT", Route::IapPayment, [receiptPublicKey](BackendCall& call) { return IapPayment(call, receiptPublicKey); });
    add("GET", Route::SeasonRewards, Rewards);
    add("GET", Route::SeasonGames, Games);
    add("GET", Route::ContestLeaderboard, [](BackendCall& call) { return Leaderboard(call, false); });
    add("GET", Route::SeasonLeaderboard, [](BackendCall& call) { return Leaderboard(call, true); });
    add("GET", Route::ContestCardPoints, [](BackendCall& call) { return CardPoints(call, false); });
    add("GET", Route::SeasonCardPoints, [](BackendCall& call) { return CardPoints(call, true); });
    add("GET", Route::CreatedTeam, ContestTeams::GetTeam);
    // SeatForTeam is passed in so that SaveTeam can apply the seat rules kept here.
    add("POST", Route::ContestTeam, [](BackendCall& call) { return ContestTeams::SaveTeam(call, SeatForTeam); });
    // This path has its own configuration entry, so it does not go through add, which puts the
    // contests base in front.
    server.Add("POST", BackendServer::Literal(server.config().PathOf("remoteContestseligibleTeamCardsURL")), HeaderSet::Generic,
               Stamp::Int64, ContestTeams::Eligible);
}

}  // namespace backend
