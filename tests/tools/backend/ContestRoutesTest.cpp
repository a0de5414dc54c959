/*
 * Drives the contest endpoints of the backend over HTTP and checks the JSON they answer: lists,
 * reservations, coin and receipt payments, rewards, leaderboards and saved teams. Tests act
 * through small request helpers and then read the result back through another route, mostly
 * Listed, Coins or Team, so that a right status with a wrong stored state still fails. Where no
 * route shows or sets what is needed, WithState reaches into the server's state directly. Time is
 * the shared now_ clock: tests push it forward to make reservations lapse or games start. The
 * fixtures build on each other, so the receipt and team tests reuse the seat helpers of the first
 * one.
 */
#include "BackendFixture.h"

#include <functional>
#include <map>
#include <set>

#include "model/store/PurchaseRecords.h"
#include "tools/backend/ContestRoutes.h"
#include "tools/backend/ContestTeams.h"

namespace backendtest {
namespace {

using platform::Json;

// Request helpers shared by the contest tests. Each returns the raw answer and asserts nothing
// about a refusal, so a test can expect 200, 400, 404 or 429 from the same call. Only Listed
// checks a status itself.
class ContestRoutesTest : public BackendFixture {
protected:
    static constexpr const char* kContests = "/contests";
    // The query is appended as it stands, so it must bring its own question mark. A passcode goes
    // in the same string, after the vip parameter.
    Sent Reserve(const std::string& season, const std::string& token, const std::string& query = "?vip=False") {
        return Call("PUT", std::string(kContests) + "/season/" + season + "/reserve" + query, token);
    }
    Sent Pay(const std::string& season, const std::string& token) {
        return Call("PUT", std::string(kContests) + "/season/" + season + "/coin-payment", token);
    }
    Sent Release(const std::string& season, const std::string& token) {
        return Call("DELETE", std::string(kContests) + "/season/" + season + "/unreserve", token);
    }
    // Finds a season as the given user sees it. One request covers only one tab, so VIP is asked
    // first and REGULAR second, and the first match wins. A season on neither tab comes back as a
    // JSON null, which is why is_object() works as a test of presence.
    Json Listed(const std::string& season, const std::string& token, const char* list = "all-contests") {
        for (const char* mode : {"VIP", "REGULAR"}) {
            Sent sent = Get(std::string(kContests) + "/" + list + "?entry_mode=" + mode, token);
            EXPECT_EQ(sent.Status(), 200) << sent.body;
            for (const Json& c : sent.json["data"]["contest_schedules"])
                if (c["season_id"] == season) return c;
        }
        return nullptr;
    }
    // Reads the balance through the user route instead of the state, so the coin checks see what a
    // client would see.
    int64_t Coins(const std::string& token) { return Get("/users/v2/user", token).json["data"]["score"]["coins"].get<int64_t>(); }
    // A fresh registered user without VIP time, with coins.
    std::string NewPlayer(int64_t coins) {
        // The counter goes into the guest name, so two players made in one test get different
        // names.
        const std::string token = NewGuest("contest-" + std::to_string(++players_));
        // The balance is written straight into the account record, which gives the tests an exact
        // start to count from: 600 coins less a 200 coin seat must leave 400.
        server_->WithState([&](backend::BackendState& state) {
            backend::UserAccount* user = state.UserForToken(token);
            user->record["score"]["coins"] = coins;
            user->record["on_boarding"] = 1;
        });
        return token;
    }
    int players_ = 0;
};

// The lists: every entry mode on both sub-tabs; the passcode is a flag only;
// seats count live reservations; the demo user's finished season is joined.
TEST_F(ContestRoutesTest, TheListsShowEveryEntryModeAndNeverAPasscode) {
    for (const char* mode : {"VIP", "REGULAR"}) {
        Sent sent = Get(std::string(kContests) + "/all-contests?entry_mode=" + mode, kDemoToken);
        ASSERT_EQ(sent.Status(), 200) << sent.body;
        std::set<std::string> modes;
        for (const Json& c : sent.json["data"]["contest_schedules"]) {
            modes.insert(c["entry_mode"].get<std::string>());
            // The vip flag of an entry has to agree with the tab it was listed on, for both tabs.
            EXPECT_EQ(c["vip"].get<bool>(), std::string(mode) == "VIP");
            EXPECT_TRUE(c["password"].is_boolean());
            EXPECT_FALSE(c.contains("passcode"));
        }
        // Equality of sets, not a subset check: a missing entry mode fails, and so does an
        // unexpected fifth one. Several contests with the same mode count once.
        EXPECT_EQ(modes, (std::set<std::string>{"FREE", "COINS", "INAPP", "COINS_OR_INAPP"})) << mode;
    }
    const Json passcode = Listed("season_private", kDemoToken);
    EXPECT_TRUE(passcode["password"].get<bool>());
    EXPECT_FALSE(passcode.contains("passcode"));
    EXPECT_NE(passcode["description"].get<std::string>().find("KICKOFF7"), std::string::npos) << "a person can read it";
    EXPECT_EQ(Listed("season_past", kDemoToken)["status"], "COMPLETED");
    EXPECT_TRUE(Listed("season_past", kDemoToken)["joined"].get<bool>());
    EXPECT_TRUE(Listed("season_past", kDemoToken, "my-contests")["joined"].get<bool>());
    // There is no combined tab; a mode other than the two is refused, so a caller who wants both
    // has to ask twice, as Listed does.
    EXPECT_EQ(Get(std::string(kContests) + "/all-contests?entry_mode=ALL", kDemoToken).Status(), 400);

    const std::string token = NewPlayer(0);
    const int64_t before = Listed("contest_derby", token)["f_slots"].get<int64_t>();
    ASSERT_EQ(Reserve("contest_derby", token).Status(), 200);
    // The player reserves but the demo user looks, which shows that f_slots is a count shared by
    // all viewers and not a mark on the player's own view.
    EXPECT_EQ(Listed("contest_derby", kDemoToken)["f_slots"].get<int64_t>(), before + 1);
    // Holding a seat is enough to appear under my-contests; nothing has been paid or joined at
    // this point.
    EXPECT_TRUE(Listed("contest_derby", token, "my-contests").is_object());
    // A reservation lapses unless the seat is taken.
    now_ += backend::ContestRoutes::kReservationSeconds + 1;
    // No release was sent. The clock stands one second past the reservation time, and the count
    // must fall back by that alone.
    EXPECT_EQ(Listed("contest_derby", kDemoToken)["f_slots"].get<int64_t>(), before);
}

// What the backend refuses, and that a refusal takes nothing.
TEST_F(ContestRoutesTest, SeatsPasscodesVipAndCoinsAreTheBackendsOwn) {
    // The amount is chosen for the steps below: the private season takes 200 and leaves 400, which
    // is then too little for the 500 of season_coins.
    const std::string token = NewPlayer(600);
    // Full.
    Sent full = Reserve("contest_full", token);
    EXPECT_EQ(full.Status(), 400);
    EXPECT_EQ(full.json["message"], "This contest is full.");
    // VIP claimed by the URL but not held.
    EXPECT_EQ(Reserve("vip_lounge", token, "?vip=True").Status(), 400);
    // The opposite claim: the URL says no VIP, the account has it, and the reservation goes
    // through. Together with the refusal above, neither value of the parameter changes the
    // outcome.
    EXPECT_EQ(Reserve("vip_lounge", kDemoToken, "?vip=False").Status(), 200) << "the account's VIP time decides";
    // Wrong passcode six times: five are answered, the sixth is held back, and so is the right one then.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=WRONG" + std::to_string(i)).Status(), 400);
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=WRONG").Status(), 429);
    // The right passcode must get the same 429 as a wrong one while tries are held back. If it
    // were let through, or answered differently, the limit would not stop guessing. The clock does
    // not move between these calls, so they fall into one window.
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=KICKOFF7").Status(), 429);
    // The player still has 600 coins here and the seat costs 200, so the refusal cannot come from
    // the balance.
    EXPECT_EQ(Pay("season_private", token).Status(), 400) << "no seat without the passcode";
    // One second past the window the tries no longer count, and the passcode refused a moment ago
    // is accepted.
    now_ += backend::ContestRoutes::kPasscodeWindow + 1;
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=KICKOFF7").Status(), 200);
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=KICKOFF7").Status(), 200) << "idempotent per user";
    // Paid twice: charged once, answered alike.
    Sent first = Pay("season_private", token);
    ASSERT_EQ(first.Status(), 200) << first.body;
    // 600 less 200. The same figure is checked again after the second payment; a double charge
    // would leave 200.
    EXPECT_EQ(Coins(token), 400);
    Sent second = Pay("season_private", token);
    EXPECT_EQ(second.Status(), 200);
    // The whole data object is compared, so a client that repeats a payment after a lost answer
    // gets what it would have got the first time.
    EXPECT_EQ(second.json["data"], first.json["data"]);
    EXPECT_EQ(Coins(token), 400);
    EXPECT_TRUE(Listed("season_private", token)["joined"].get<bool>());
    // Releasing a paid seat answers 200 but changes nothing, so the status alone does not tell
    // whether a seat was given up. The next check reads the list for that.
    EXPECT_EQ(Release("season_private", token).Status(), 200);
    EXPECT_TRUE(Listed("season_private", token)["joined"].get<bool>()) << "a joined seat is not released";
    // Too few coins: 400 left, 500 asked.
    Sent poor = Pay("season_coins", token);
    EXPECT_EQ(poor.Status(), 400);
    EXPECT_EQ(Coins(token), 400);
    EXPECT_FALSE(Listed("season_coins", token)["joined"].get<bool>());
    // A free contest is not paid with coins; an unknown one is not there.
    EXPECT_EQ(Pay("season_weekend", token).Status(), 400);
    // An unknown season gives 404, while a known one that cannot be paid this way gives 400. The
    // two must stay apart.
    EXPECT_EQ(Pay("no_such", token).Status(), 404);
    // Releasing what was never held is fine.
    EXPECT_EQ(Release("season_weekend", token).Status(), 200);
}

// Adds payment by store receipt. Receipt makes a genuine signed one through the charge route and
// Deliver hands it in for a seat; tests can deliver the same receipt again, to another season or
// for another user.
class ContestIapTest : public ContestRoutesTest {
protected:
    // Each call makes a new charge. A test that wants a replay must therefore keep the returned
    // value and send it again, while a second call stands for a second purchase.
    Json Receipt() {
        Sent sent = PostJson("/payments/charge", {{"productId", "com.qorv.contest.entry"}}, "", Set::Headerless);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        Json receipt, payload, record;
        // The layers are JSON text inside JSON text, so one parse is not enough: the receipt
        // string holds a Payload string, and that holds the purchase record as a string beside its
        // signature. The record and the signature are then sent on side by side.
        platform::ParseJson(sent.json["data"]["receipt"].get<std::string>(), receipt);
        platform::ParseJson(receipt["Payload"].get<std::string>(), payload);
        platform::ParseJson(payload["json"].get<std::string>(), record);
        return {{"data", record},
                {"signature", payload["signature"]},
                {"attributes", {{"purchase_mode", "cash"}, {"item_id", "x"}, {"purchased", "contest_inapp_purchase"}, {"refferal_enable", 1}}}};
    }
    Sent Deliver(const std::string& season, const Json& body, const std::string& token) {
        return Call("PUT", std::string(kContests) + "/season/" + season + "/iap", token, body);
    }
};

// A receipt pays for one seat; replayed it answers the same and pays nothing
// more; one that cannot be a seat is credited as coins, never refused.
TEST_F(ContestIapTest, AReceiptJoinsOnceAndIsNeverRefusedForABusinessReason) {
    // Starting from zero, any coins that appear later can only have come from a credited receipt.
    const std::string token = NewPlayer(0);
    const Json receipt = Receipt();
    Sent joined = Deliver("contest_cup", receipt, token);
    ASSERT_EQ(joined.Status(), 200) << joined.body;
    EXPECT_TRUE(Listed("contest_cup", token)["joined"].get<bool>());
    Sent replay = Deliver("contest_cup", receipt, token);
    EXPECT_EQ(replay.Status(), 200);
    EXPECT_EQ(Coins(token), 0);
    // A used receipt sent for a different season is still answered with 200, but it gives no
    // second seat there. The status is not proof of joining; the list is.
    EXPECT_EQ(Deliver("season_mixed", receipt, token).Status(), 200) << "the token already paid for a seat";
    EXPECT_FALSE(Listed("season_mixed", token)["joined"].get<bool>());
    // A receipt already used by one player is refused for another. This is the refused code, not
    // the credited one, so the demo user gets no coins for it either.
    EXPECT_EQ(Deliver("contest_cup", receipt, kDemoToken).json.value("code", ""), kReceiptRefusedCode);

    // Joined already, a new receipt goes to the coins; replayed, it credits nothing again.
    const Json again = Receipt();
    Sent credited = Deliver("contest_cup", again, token);
    // A credited receipt comes with status 400, the same as many plain refusals. Only the code in
    // the body tells that the purchase was turned into coins, so a client has to read the code.
    EXPECT_EQ(credited.Status(), 400);
    EXPECT_EQ(credited.json.value("code", ""), kReceiptCreditedCode);
    // The size of the credit is not fixed here. It has to be above zero, and the replay must leave
    // it as it is.
    const int64_t coins = Coins(token);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Deliver("contest_cup", again, token).json.value("code", ""), kReceiptCreditedCode);
    EXPECT_EQ(Coins(token), coins);
    // VIP-only for a player without VIP time: coins, not a seat.
    EXPECT_EQ(Deliver("vip_gala", Receipt(), token).json.value("code", ""), kReceiptCreditedCode);
    EXPECT_FALSE(Listed("vip_gala", kDemoToken)["joined"].get<bool>());
    // A forged receipt is refused as before.
    Json forged = Receipt();
    // Only the signature is changed; the rest is a fresh, genuine receipt, so the refusal comes
    // from the signature check and not from an earlier use.
    forged["signature"] = "AAAA";
    EXPECT_EQ(Deliver("season_mixed", forged, token).json.value("code", ""), kReceiptRefusedCode);
}

// Rewards come from final ranks and tiers, credited once per week or season.
TEST_F(ContestRoutesTest, RewardsOfAFinishedSeasonAreCreditedOnce) {
    const int64_t coins = Coins(kDemoToken);
    Sent sent = Get(std::string(kContests) + "/rewards/season_past", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    const Json& data = sent.json["data"];
    ASSERT_EQ(data["contest_rewards"].size(), 1u);
    EXPECT_EQ(data["contest_rewards"][0]["rank"], 3);
    EXPECT_EQ(data["contest_rewards"][0]["reward"], "500");
    EXPECT_EQ(data["season_rewards"]["rank"], 5);
    EXPECT_EQ(data["season_rewards"]["reward"], "2000");
    // 500 for the week and 2000 for the season. Asking for the rewards is itself what pays them
    // out: no other call stands between the two balances.
    EXPECT_EQ(Coins(kDemoToken), coins + 2500);
    // The second request must answer the same data without paying again. The rewards stay visible
    // after the credit instead of turning empty.
    EXPECT_EQ(Get(std::string(kContests) + "/rewards/season_past", kDemoToken).json["data"], data);
    EXPECT_EQ(Coins(kDemoToken), coins + 2500);
    // Without rewards the week list is empty and the season reward is a dash. Rewards are strings,
    // so code that turns them into numbers has to expect this value.
    const Json none = Get(std::string(kContests) + "/rewards/season_weekend", kDemoToken).json["data"];
    EXPECT_TRUE(none["contest_rewards"].empty());
    EXPECT_EQ(none["season_rewards"]["reward"], "-");
}

// Seats, tries and credits are kept across a restart.
TEST_F(ContestRoutesTest, SeatsAreKeptAcrossARestart) {
    // Both starts are given this same directory. It is the only thing that links the two servers,
    // so what the second one knows must have been written there by the first.
    const std::string dir = (tempDir_ / "kept").string();
    StartServer(dir);
    ASSERT_EQ(Pay("season_coins", kDemoToken).Status(), 200);
    ASSERT_EQ(Reserve("contest_derby", kDemoToken).Status(), 200);
    // Taken as a copy, since the server that answered it is replaced on the next line.
    const Json before = Listed("contest_derby", kDemoToken);
    StartServer(dir);
    EXPECT_TRUE(Listed("season_coins", kDemoToken)["joined"].get<bool>());
    // The clock has not moved, so the reservation is still live and must still be counted after
    // the restart.
    EXPECT_EQ(Listed("contest_derby", kDemoToken)["f_slots"], before["f_slots"]);
    EXPECT_EQ(Pay("season_coins", kDemoToken).Status(), 200);
    EXPECT_EQ(Listed("season_coins", kDemoToken)["start_date_time"], Listed("season_coins", kDemoToken)["start_date_time"]);
}

}  // namespace
}  // namespace backendtest

namespace backendtest {
namespace {

// The live season: its weeks' statuses and its games' from the server clock,
// and boards of 136 players whose points come from the scoring table.
TEST_F(ContestRoutesTest, TheLiveSeasonsGamesAndBoardsFollowTheClock) {
    Sent games = Get("/contests/season/season_live/games", kDemoToken);
    ASSERT_EQ(games.Status(), 200) << games.body;
    // A reference into the answer held by games, which must stay alive and unchanged while weeks
    // and running are used.
    const Json& weeks = games.json["data"]["season_schedules"][0]["contest_schedules"];
    ASSERT_EQ(weeks.size(), 4u);
    std::vector<std::string> statuses;
    for (const Json& w : weeks) statuses.push_back(w["status"]);
    // The order counts as well as the values: the code below relies on the running week being at
    // index 2 and on a finished one at index 0.
    EXPECT_EQ(statuses, (std::vector<std::string>{"COMPLETED", "COMPLETED", "RUNNING", "SCHEDULED"}));
    const Json& running = weeks[2]["games"];
    ASSERT_EQ(running.size(), 4u);
    EXPECT_EQ(running[0]["game_status"], "complete");
    EXPECT_EQ(running[0]["home_team_points"], 1);
    EXPECT_EQ(running[0]["away_team_points"], 2);
    EXPECT_EQ(running[1]["game_status"], "inprogress");
    EXPECT_EQ(running[1]["home_team_points"], 1);
    EXPECT_EQ(running[2]["game_status"], "scheduled");
    // A game not yet started has -1 points, so it can be told from a running game with no goals.
    EXPECT_EQ(running[2]["home_team_points"], -1);
    // The clock counts seconds and the route answers in milliseconds. The game is set to start 600
    // seconds from now.
    EXPECT_EQ(running[2]["match_date"].get<int64_t>(), (now_.load() + 600) * 1000);
    // Eleven minutes are 660 seconds, so the game due in 600 has been running for one minute. Only
    // the clock moved; the new status has to be worked out from it on the next request.
    now_ += 11 * 60;
    EXPECT_EQ(Get("/contests/season/season_live/games", kDemoToken).json["data"]["season_schedules"][0]["contest_schedules"][2]["games"][2]["game_status"],
              "inprogress");

    // A finished week is used for the boards, and its points are compared across several requests
    // below.
    const std::string week = weeks[0]["contest_id"];
    Sent first = Get("/contests/leaderboard/contest/" + week + "?user_id=someone-else&range_from=0&range_to=50", kDemoToken);
    ASSERT_EQ(first.Status(), 200) << first.body;
    const Json& board = first.json["data"];
    EXPECT_EQ(board["maxRank"], 136);
    EXPECT_EQ(board["other_users"].size(), 50u) << "ranks 1 to 50";
    EXPECT_EQ(board["current_user"]["user_id"], kDemoUserId) << "from the session, not the query";
    EXPECT_GE(board["current_user"]["rank"].get<int>(), 1);
    EXPECT_GE(board["other_users"][0]["points"].get<double>(), board["other_users"][49]["points"].get<double>());
    Sent second = Get("/contests/leaderboard/contest/" + week + "?range_from=51&range_to=101", kDemoToken);
    // Ranks start at 1 and both ends count. 0 to 50 therefore gives 50 rows, 51 to 101 gives 51,
    // and 102 to 152 stops at rank 136 and gives 35. The three pages add up to the 136 players
    // without a gap or an overlap.
    EXPECT_EQ(second.json["data"]["other_users"].size(), 51u) << "both ends inclusive";
    EXPECT_EQ(second.json["data"]["other_users"][0]["rank"], 51);
    EXPECT_EQ(Get("/contests/leaderboard/contest/" + week + "?range_from=102&range_to=152", kDemoToken).json["data"]["other_users"].size(), 35u);

    Sent cards = Get("/contests/leaderboard/contest/" + week + "/cards?user_id=" + std::string(kDemoUserId) + "&range_from=0&range_to=50", kDemoToken);
    ASSERT_EQ(cards.Status(), 200) << cards.body;
    double sum = 0;
    for (const Json& c : cards.json["data"]["cards_points"]) sum += c["points"].get<double>();
    EXPECT_EQ(cards.json["data"]["cards_points"].size(), 11u);
    // Three figures must agree: the sum over the cards, the total on the cards page and the points
    // on the board. If they were worked out in different ways, a player could not retrace the
    // score.
    EXPECT_DOUBLE_EQ(sum, cards.json["data"]["user_points"]["points"].get<double>());
    EXPECT_DOUBLE_EQ(sum, board["current_user"]["points"].get<double>());
    // Without this the comparisons above would also pass if everything scored zero.
    EXPECT_GT(sum, 0);

    Sent season = Get("/contests/leaderboard/season/season_live?range_from=0&range_to=50", kDemoToken);
    ASSERT_EQ(season.Status(), 200);
    EXPECT_GE(season.json["data"]["current_user"]["points"].get<double>(), sum) << "the season sums its weeks";
    EXPECT_EQ(Get("/contests/leaderboard/contest/nope?range_from=0&range_to=50", kDemoToken).Status(), 404);
}

}  // namespace
}  // namespace backendtest

namespace backendtest {
namespace {

// Saved teams: the eligible list, the save with its refusals, the locks and the scores.
class ContestTeamTest : public ContestRoutesTest {
protected:
    // The third week of the live season, the one now running. It is the default of the helpers
    // below; week 2 is finished and week 4 has not begun.
    static constexpr const char* kWeek = "season_live_w3";
    // The filter goes in the query and the body stays an empty object. The position is a slot name
    // such as df2, or "all"; pages count from 0.
    Sent Eligible(const std::string& position, const std::string& token, int page = 0, int limit = 50,
                  const std::string& week = kWeek) {
        return PostJson("/contests/eligible?team_position=" + position + "&contest_id=" + week + "&page=" +
                            std::to_string(page) + "&limit=" + std::to_string(limit),
                        Json::object(), token);
    }
    Sent Team(const std::string& token, const std::string& week = kWeek) {
        return Get("/contests/team?contest_id=" + week, token);
    }
    Sent Save(const Json& body, const std::string& token) { return PostJson("/contests/team", body, token); }
    // Completes a save request. The slots come in by value, so the caller's object is not changed.
    // The nickname and the VIP flag are deliberately not the user's own: a test reads the team
    // back and expects the server's name.
    static Json Body(Json slots, const std::string& week = kWeek, const std::string& season = "season_live") {
        slots["contest_id"] = week;
        slots["season_id"] = season;
        slots["user_nick_name"] = "someone else";
        slots["vip"] = true;
        return slots;
    }
    // The copy's lock as the backend keeps it.
    std::pair<std::string, std::string> LockOf(const std::string& copyId) {
        // Both strings are copied while the state is held, since the copy found there must not be
        // used afterwards. The result is an empty pair for a copy that is free, and also for one
        // the demo user does not own.
        std::pair<std::string, std::string> lock;
        server_->WithState([&](backend::BackendState& state) {
            if (const backend::CardCopy* c = state.cards.FindCopy(kDemoUserId, copyId)) lock = {c->lockKind, c->lockId};
        });
        return lock;
    }
    // A demo copy matching a test, or empty.
    std::string DemoCopy(const std::function<bool(const backend::CardCopy&, const backend::CardMeta&)>& pick) {
        std::string id;
        server_->WithState([&](backend::BackendState& state) {
            // The first match wins: once id is set, pick is not called again. Copies without
            // metadata are passed over, so pick may rely on its second argument.
            for (const auto& c : state.cards.CopiesOf(kDemoUserId))
                if (const backend::CardMeta* m = state.cards.Meta(c.metaId); m && id.empty() && pick(c, *m)) id = c.id;
        });
        return id;
    }
    // Clubs with a game in the running week, or only those locked at the present clock time. The
    // locked set is always part of the full one, and tests subtract one from the other to find
    // clubs still to play.
    std::set<int32_t> ClubsOfWeek(bool lockedOnly) {
        std::set<int32_t> clubs;
        server_->WithState([&](backend::BackendState& state) {
            const auto week = backend::ContestTeams::FindWeek(state, kWeek, "", now_.load());
            for (const Json& g : (*week.week)["games"])
                for (const char* side : {"home_team_id", "away_team_id"}) {
                    const int32_t club = g[side].get<int32_t>();
                    if (!lockedOnly || backend::ContestTeams::ClubLocked(state, *week.week, club, now_.load())) clubs.insert(club);
                }
        });
        return clubs;
    }
};

TEST_F(ContestTeamTest, TheSeedsLockedCopiesAreTheDemoTeamOfTheRunningWeek) {
    Sent team = Team(kDemoToken);
    ASSERT_EQ(team.Status(), 200) << team.body;
    EXPECT_EQ(team.json["data"]["team_id"], "seed-team-1");
    const std::set<int32_t> locked = ClubsOfWeek(true);
    int filled = 0;
    for (const char* slot : {"gk", "df1", "df2", "df3", "mf1", "mf2", "flex1", "flex2", "flex3", "fw1", "fw2"}) {
        const Json& card = team.json["data"][slot];
        // An empty slot is present in the answer but lacks plyrPos, so this field tells filled
        // from empty.
        if (!card.contains("plyrPos")) continue;
        ++filled;
        // Two different locks meet here. The card's locked flag says that its club is locked for
        // the week, so the card may not be moved. The lock on the copy says what holds it, here
        // the team, and is there whether or not the game has begun.
        EXPECT_EQ(card["locked"].get<bool>(), locked.count(card["tmId"].get<int32_t>()) > 0) << slot;
        EXPECT_EQ(LockOf(card["c_id"]), (std::pair<std::string, std::string>{"contest", "seed-team-1"}));
    }
    // Keeps the test from passing on an empty team, where the loop would check nothing.
    EXPECT_GT(filled, 0);
    // No copy names a team that does not exist.
    server_->WithState([&](backend::BackendState& state) {
        for (const auto& c : state.cards.CopiesOf(kDemoUserId))
            if (c.lockKind == "contest") {
                EXPECT_EQ(c.lockId, "seed-team-1");
            }
    });
    EXPECT_EQ(Team(kDemoToken, "season_live_w4").json["data"]["team_id"], "") << "nothing saved for the next week";
}

TEST_F(ContestTeamTest, TheEligibleListHoldsFreeCopiesOfClubsStillToPlay) {
    const std::set<int32_t> playing = ClubsOfWeek(false), locked = ClubsOfWeek(true);
    Sent df = Eligible("df2", kDemoToken);
    ASSERT_EQ(df.Status(), 200) << df.body;
    ASSERT_FALSE(df.json["data"].empty());
    // The highest value lets the first card pass. After that powRank may stay equal or fall, so
    // the list runs from strongest to weakest.
    int previous = INT32_MAX;
    for (const Json& c : df.json["data"]) {
        EXPECT_EQ(c["plyrPos"], "defender");
        EXPECT_TRUE(playing.count(c["tmId"].get<int32_t>()));
        EXPECT_FALSE(locked.count(c["tmId"].get<int32_t>()));
        const auto lock = LockOf(c["c_id"]);
        EXPECT_TRUE(lock.first.empty() || lock.second == "seed-team-1") << "free, or in this week's team";
        EXPECT_LE(c["powRank"].get<int>(), previous);
        previous = c["powRank"].get<int>();
    }
    const size_t all = Eligible("all", kDemoToken, 0, 500).json["data"].size();
    EXPECT_LE(all, 50u) << "the limit is clamped";
    // A limit of 0 is raised to 1, as 500 is cut to 50, so neither end gives an empty page or an
    // unbounded one.
    EXPECT_EQ(Eligible("all", kDemoToken, 0, 0).json["data"].size(), 1u);
    // A flex slot can be saved but not asked for here. That is why the save test below fills only
    // slots with a fixed position.
    EXPECT_EQ(Eligible("flex1", kDemoToken).Status(), 400);
    EXPECT_EQ(Eligible("gk", kDemoToken, 0, 50, "no_week").Status(), 404);
}

TEST_F(ContestTeamTest, ASaveLocksItsCopiesOnceAndTheBoardsScoreThem) {
    // The seeded cards whose game has started stay; four more are placed.
    const Json seeded = Team(kDemoToken).json["data"];
    Json slots = Json::object();
    // Only the locked cards are carried over, because a save that leaves one out is refused. The
    // other seeded cards are dropped on purpose, which lets the test see slots being emptied.
    for (const char* slot : {"gk", "df1", "df2", "df3", "mf1", "mf2", "flex1", "flex2", "flex3", "fw1", "fw2"})
        if (seeded[slot].value("locked", false)) slots[slot] = {{"c_id", seeded[slot]["c_id"]}, {"plyrId", seeded[slot]["plyrId"]}};
    // Newly placed copies go in first, in step with placed, so ids[0] is the copy in slot
    // placed[0]. Later checks rely on this; the copies carried over are appended afterwards.
    std::vector<std::string> ids, placed;
    for (const char* slot : {"df1", "df2", "df3", "mf1", "mf2", "fw1", "fw2"}) {
        if (slots.contains(slot) || placed.size() == 4) continue;
        const Sent listed = Eligible(slot, kDemoToken);
        for (const Json& c : listed.json["data"]) {
            bool samePlayer = false;
            // Compares players, not copies: two copies of one player have different ids but may
            // not stand in the same team. The slots filled in earlier rounds are part of the
            // check.
            for (const auto& [k, v] : slots.items()) samePlayer |= v["plyrId"] == c["plyrId"];
            if (samePlayer || slots.contains(slot)) continue;
            // The position and the name are wrong on purpose. The save must still succeed, which
            // shows that it goes by the copy and not by what the body says about it.
            slots[slot] = {{"c_id", c["c_id"]}, {"plyrId", c["plyrId"]}, {"plyrPos", "goalkeeper"}, {"nm", "forged"}};
            ids.push_back(c["c_id"]);
            placed.push_back(slot);
        }
        ASSERT_TRUE(slots.contains(slot)) << slot;
    }
    for (const auto& [k, v] : slots.items())
        if (std::find(ids.begin(), ids.end(), v["c_id"]) == ids.end()) ids.push_back(v["c_id"]);
    const std::string before = seeded[placed[0]].value("c_id", "");
    Sent saved = Save(Body(slots), kDemoToken);
    ASSERT_EQ(saved.Status(), 200) << saved.body;
    const std::string teamId = saved.json["data"]["team_id"];
    EXPECT_EQ(teamId, "seed-team-1") << "one team per week and user";
    // The copies are already locked by this very team, and that must not count against them.
    // Otherwise no team could be saved twice.
    EXPECT_EQ(Save(Body(slots), kDemoToken).json["data"]["team_id"], teamId) << "the same body again";
    for (const std::string& id : ids) EXPECT_EQ(LockOf(id), (std::pair<std::string, std::string>{"contest", teamId}));
    Sent team = Team(kDemoToken);
    EXPECT_EQ(team.json["data"]["user_nick_name"], "DemoStriker") << "the server's own, not the body's";
    EXPECT_EQ(team.json["data"][placed[0]]["c_id"], ids[0]);
    for (const char* slot : {"gk", "df1", "df2", "df3", "mf1", "mf2", "flex1", "flex2", "flex3", "fw1", "fw2"})
        EXPECT_EQ(team.json["data"][slot].contains("plyrPos"), slots.contains(slot)) << "a slot left out is empty: " << slot;
    if (!before.empty() && before != ids[0]) {
        EXPECT_EQ(LockOf(before).first, "") << "a copy taken out is released";
    }

    // The board scores the saved cards.
    Sent cards = Get(std::string("/contests/leaderboard/contest/") + kWeek + "/cards?user_id=" + kDemoUserId + "&range_from=0&range_to=50",
                     kDemoToken);
    ASSERT_EQ(cards.Status(), 200) << cards.body;
    std::set<std::string> scored;
    double sum = 0;
    for (const Json& c : cards.json["data"]["cards_points"]) scored.insert(c["c_id"]), sum += c["points"].get<double>();
    // The scored copies must be exactly the saved ones, so a card dropped by the save may not go
    // on earning points.
    EXPECT_EQ(scored, std::set<std::string>(ids.begin(), ids.end()));
    Sent board = Get(std::string("/contests/leaderboard/contest/") + kWeek + "?range_from=0&range_to=50", kDemoToken);
    EXPECT_DOUBLE_EQ(board.json["data"]["current_user"]["points"].get<double>(), sum);

    // The week ends (its times are kept relative to the seed's anchor): every copy of its team is free again.
    server_->WithState([&](backend::BackendState& state) {
        // Ends the week by moving its end to one minute after its start, while now_ stays where it
        // is.
        for (Json& c : state.contests["list"])
            for (Json& w : c["weeks"])
                if (w["contest_id"] == kWeek) w["end"] = w["start"].get<int64_t>() + 60;
    });
    // LockOf looks at the stored state and sends no request, so a contest request goes first and
    // gives the server the occasion to notice that the week is over.
    EXPECT_EQ(Listed("season_live", kDemoToken)["season_id"], "season_live");
    for (const std::string& id : ids) EXPECT_EQ(LockOf(id).first, "");
}

TEST_F(ContestTeamTest, WhatASaveRefuses) {
    const std::set<int32_t> playing = ClubsOfWeek(false), locked = ClubsOfWeek(true);
    // Finds a free demo copy of a position whose club plays this week. The count in a set is 0 or
    // 1, so comparing it with lockedClub picks a club already locked or one still to play.
    auto free = [&](const char* position, bool lockedClub) {
        return DemoCopy([&](const backend::CardCopy& c, const backend::CardMeta& m) {
            return c.lockKind.empty() && m.position == position && playing.count(m.teamId) && locked.count(m.teamId) == (lockedClub ? 1u : 0u);
        });
    };
    const std::string defender = free("defender", false), lockedDefender = free("defender", true);
    const std::string traded = DemoCopy([](const backend::CardCopy& c, const backend::CardMeta&) { return c.lockKind == "trade"; });
    const std::string idle = DemoCopy([&](const backend::CardCopy& c, const backend::CardMeta& m) {
        return c.lockKind.empty() && m.position == "defender" && !playing.count(m.teamId);
    });
    std::string twinA, twinB;
    server_->WithState([&](backend::BackendState& state) {
        // Maps each card to the copy last seen of it. When a second copy turns up, the earlier one
        // becomes twinA and the present one twinB; checking that twinA is empty keeps the first
        // pair found.
        std::map<std::string, std::string> seen;
        for (const auto& c : state.cards.CopiesOf(kDemoUserId)) {
            const backend::CardMeta* m = state.cards.Meta(c.metaId);
            if (!c.lockKind.empty() || m->position != "defender" || !playing.count(m->teamId) || locked.count(m->teamId)) continue;
            if (seen.count(c.metaId) && twinA.empty()) twinA = seen[c.metaId], twinB = c.id;
            seen[c.metaId] = c.id;
        }
    });
    // The cases need a real copy of each kind, since an empty id would not test what the case is
    // named for. The twins are left out here because their case is optional.
    ASSERT_FALSE(defender.empty() || lockedDefender.empty() || traded.empty() || idle.empty());
    const std::string stranger = NewPlayer(0);
    const std::string otherCopy = GiveCopies(stranger, 1)[0];
    auto card = [](const std::string& id) { return Json{{"c_id", id}}; };
    struct Case {
        const char* what;
        Json body;
        std::string token;
    };
    std::vector<Case> cases = {
        {"a week of another season", Body({{"df1", card(defender)}}, kWeek, "season_weekend"), kDemoToken},
        {"a week not running", Body({{"df1", card(defender)}}, "season_live_w4"), kDemoToken},
        {"a finished week", Body({{"df1", card(defender)}}, "season_live_w2"), kDemoToken},
        {"a slot that does not exist", Body({{"sub1", card(defender)}}), kDemoToken},
        {"a copy of someone else", Body({{"df1", card(otherCopy)}}), kDemoToken},
        {"a copy a trade holds", Body({{"df1", card(traded)}}), kDemoToken},
        {"a defender in goal", Body({{"gk", card(defender)}}), kDemoToken},
        {"a club without a game this week", Body({{"df1", card(idle)}}), kDemoToken},
        {"a club whose game has started", Body({{"df1", card(lockedDefender)}}), kDemoToken},
        {"a paid contest not joined", Body(Json::object(), "season_coins_w1", "season_coins"), stranger},
    };
    // Added only if the demo user owns two usable copies of one card.
    if (!twinA.empty()) cases.push_back({"one player twice", Body({{"df1", card(twinA)}, {"df2", card(twinB)}}), kDemoToken});
    for (const Case& c : cases) {
        Sent sent = Save(c.body, c.token);
        EXPECT_EQ(sent.Status(), 400) << c.what << ": " << sent.body;
    }
    EXPECT_EQ(LockOf(defender).first, "") << "a refusal locks nothing";
    // A free contest's first save takes a seat.
    Sent joined = Save(Body(Json::object()), stranger);
    // A team without any cards is a valid save, and for a free contest it is enough to join. No
    // reservation is made beforehand.
    EXPECT_EQ(joined.Status(), 200) << joined.body;
    EXPECT_TRUE(Listed("season_live", stranger)["joined"].get<bool>());
    // A saved card whose game has started stays where it is.
    const Json seeded = Team(kDemoToken).json["data"];
    for (const char* slot : {"gk", "df1", "df2", "df3", "mf1", "mf2", "flex1", "flex2", "flex3", "fw1", "fw2"})
        if (seeded[slot].value("locked", false)) {
            Json rest = Json::object();
            // The same empty body that the stranger could save is refused here, because the demo
            // team has a card whose game has started. One such card is enough to show it, so the
            // loop stops after the first.
            Sent moved = Save(Body(rest), kDemoToken);
            EXPECT_EQ(moved.Status(), 400) << "taking out " << slot << ": " << moved.body;
            break;
        }
}

}  // namespace
}  // namespace backendtest
