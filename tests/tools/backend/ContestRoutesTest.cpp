#include "BackendFixture.h"

#include <set>

#include "model/store/PurchaseRecords.h"
#include "tools/backend/ContestRoutes.h"

namespace backendtest {
namespace {

using platform::Json;

class ContestRoutesTest : public BackendFixture {
protected:
    static constexpr const char* kContests = "/contests";
    Sent Reserve(const std::string& season, const std::string& token, const std::string& query = "?vip=False") {
        return Call("PUT", std::string(kContests) + "/season/" + season + "/reserve" + query, token);
    }
    Sent Pay(const std::string& season, const std::string& token) {
        return Call("PUT", std::string(kContests) + "/season/" + season + "/coin-payment", token);
    }
    Sent Release(const std::string& season, const std::string& token) {
        return Call("DELETE", std::string(kContests) + "/season/" + season + "/unreserve", token);
    }
    Json Listed(const std::string& season, const std::string& token, const char* list = "all-contests") {
        for (const char* mode : {"VIP", "REGULAR"}) {
            Sent sent = Get(std::string(kContests) + "/" + list + "?entry_mode=" + mode, token);
            EXPECT_EQ(sent.Status(), 200) << sent.body;
            for (const Json& c : sent.json["data"]["contest_schedules"])
                if (c["season_id"] == season) return c;
        }
        return nullptr;
    }
    int64_t Coins(const std::string& token) { return Get("/users/v2/user", token).json["data"]["score"]["coins"].get<int64_t>(); }
    // A fresh registered user without VIP time, with coins.
    std::string NewPlayer(int64_t coins) {
        const std::string token = NewGuest("contest-" + std::to_string(++players_));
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
            EXPECT_EQ(c["vip"].get<bool>(), std::string(mode) == "VIP");
            EXPECT_TRUE(c["password"].is_boolean());
            EXPECT_FALSE(c.contains("passcode"));
        }
        EXPECT_EQ(modes, (std::set<std::string>{"FREE", "COINS", "INAPP", "COINS_OR_INAPP"})) << mode;
    }
    const Json passcode = Listed("season_private", kDemoToken);
    EXPECT_TRUE(passcode["password"].get<bool>());
    EXPECT_FALSE(passcode.contains("passcode"));
    EXPECT_NE(passcode["description"].get<std::string>().find("KICKOFF7"), std::string::npos) << "a person can read it";
    EXPECT_EQ(Listed("season_past", kDemoToken)["status"], "COMPLETED");
    EXPECT_TRUE(Listed("season_past", kDemoToken)["joined"].get<bool>());
    EXPECT_TRUE(Listed("season_past", kDemoToken, "my-contests")["joined"].get<bool>());
    EXPECT_EQ(Get(std::string(kContests) + "/all-contests?entry_mode=ALL", kDemoToken).Status(), 400);

    const std::string token = NewPlayer(0);
    const int64_t before = Listed("contest_derby", token)["f_slots"].get<int64_t>();
    ASSERT_EQ(Reserve("contest_derby", token).Status(), 200);
    EXPECT_EQ(Listed("contest_derby", kDemoToken)["f_slots"].get<int64_t>(), before + 1);
    EXPECT_TRUE(Listed("contest_derby", token, "my-contests").is_object());
    // A reservation lapses unless the seat is taken.
    now_ += backend::ContestRoutes::kReservationSeconds + 1;
    EXPECT_EQ(Listed("contest_derby", kDemoToken)["f_slots"].get<int64_t>(), before);
}

// What the backend refuses, and that a refusal takes nothing.
TEST_F(ContestRoutesTest, SeatsPasscodesVipAndCoinsAreTheBackendsOwn) {
    const std::string token = NewPlayer(600);
    // Full.
    Sent full = Reserve("contest_full", token);
    EXPECT_EQ(full.Status(), 400);
    EXPECT_EQ(full.json["message"], "This contest is full.");
    // VIP claimed by the URL but not held.
    EXPECT_EQ(Reserve("vip_lounge", token, "?vip=True").Status(), 400);
    EXPECT_EQ(Reserve("vip_lounge", kDemoToken, "?vip=False").Status(), 200) << "the account's VIP time decides";
    // Wrong passcode six times: five are answered, the sixth is held back, and so is the right one then.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=WRONG" + std::to_string(i)).Status(), 400);
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=WRONG").Status(), 429);
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=KICKOFF7").Status(), 429);
    EXPECT_EQ(Pay("season_private", token).Status(), 400) << "no seat without the passcode";
    now_ += backend::ContestRoutes::kPasscodeWindow + 1;
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=KICKOFF7").Status(), 200);
    EXPECT_EQ(Reserve("season_private", token, "?vip=False&password=KICKOFF7").Status(), 200) << "idempotent per user";
    // Paid twice: charged once, answered alike.
    Sent first = Pay("season_private", token);
    ASSERT_EQ(first.Status(), 200) << first.body;
    EXPECT_EQ(Coins(token), 400);
    Sent second = Pay("season_private", token);
    EXPECT_EQ(second.Status(), 200);
    EXPECT_EQ(second.json["data"], first.json["data"]);
    EXPECT_EQ(Coins(token), 400);
    EXPECT_TRUE(Listed("season_private", token)["joined"].get<bool>());
    EXPECT_EQ(Release("season_private", token).Status(), 200);
    EXPECT_TRUE(Listed("season_private", token)["joined"].get<bool>()) << "a joined seat is not released";
    // Too few coins: 400 left, 500 asked.
    Sent poor = Pay("season_coins", token);
    EXPECT_EQ(poor.Status(), 400);
    EXPECT_EQ(Coins(token), 400);
    EXPECT_FALSE(Listed("season_coins", token)["joined"].get<bool>());
    // A free contest is not paid with coins; an unknown one is not there.
    EXPECT_EQ(Pay("season_weekend", token).Status(), 400);
    EXPECT_EQ(Pay("no_such", token).Status(), 404);
    // Releasing what was never held is fine.
    EXPECT_EQ(Release("season_weekend", token).Status(), 200);
}

class ContestIapTest : public ContestRoutesTest {
protected:
    Json Receipt() {
        Sent sent = PostJson("/payments/charge", {{"productId", "com.qorv.contest.entry"}}, "", Set::Headerless);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        Json receipt, payload, record;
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
    const std::string token = NewPlayer(0);
    const Json receipt = Receipt();
    Sent joined = Deliver("contest_cup", receipt, token);
    ASSERT_EQ(joined.Status(), 200) << joined.body;
    EXPECT_TRUE(Listed("contest_cup", token)["joined"].get<bool>());
    Sent replay = Deliver("contest_cup", receipt, token);
    EXPECT_EQ(replay.Status(), 200);
    EXPECT_EQ(Coins(token), 0);
    EXPECT_EQ(Deliver("season_mixed", receipt, token).Status(), 200) << "the token already paid for a seat";
    EXPECT_FALSE(Listed("season_mixed", token)["joined"].get<bool>());
    EXPECT_EQ(Deliver("contest_cup", receipt, kDemoToken).json.value("code", ""), kReceiptRefusedCode);

    // Joined already, a new receipt goes to the coins; replayed, it credits nothing again.
    const Json again = Receipt();
    Sent credited = Deliver("contest_cup", again, token);
    EXPECT_EQ(credited.Status(), 400);
    EXPECT_EQ(credited.json.value("code", ""), kReceiptCreditedCode);
    const int64_t coins = Coins(token);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Deliver("contest_cup", again, token).json.value("code", ""), kReceiptCreditedCode);
    EXPECT_EQ(Coins(token), coins);
    // VIP-only for a player without VIP time: coins, not a seat.
    EXPECT_EQ(Deliver("vip_gala", Receipt(), token).json.value("code", ""), kReceiptCreditedCode);
    EXPECT_FALSE(Listed("vip_gala", kDemoToken)["joined"].get<bool>());
    // A forged receipt is refused as before.
    Json forged = Receipt();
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
    EXPECT_EQ(Coins(kDemoToken), coins + 2500);
    EXPECT_EQ(Get(std::string(kContests) + "/rewards/season_past", kDemoToken).json["data"], data);
    EXPECT_EQ(Coins(kDemoToken), coins + 2500);
    const Json none = Get(std::string(kContests) + "/rewards/season_weekend", kDemoToken).json["data"];
    EXPECT_TRUE(none["contest_rewards"].empty());
    EXPECT_EQ(none["season_rewards"]["reward"], "-");
}

// Seats, tries and credits are kept across a restart.
TEST_F(ContestRoutesTest, SeatsAreKeptAcrossARestart) {
    const std::string dir = (tempDir_ / "kept").string();
    StartServer(dir);
    ASSERT_EQ(Pay("season_coins", kDemoToken).Status(), 200);
    ASSERT_EQ(Reserve("contest_derby", kDemoToken).Status(), 200);
    const Json before = Listed("contest_derby", kDemoToken);
    StartServer(dir);
    EXPECT_TRUE(Listed("season_coins", kDemoToken)["joined"].get<bool>());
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
    const Json& weeks = games.json["data"]["season_schedules"][0]["contest_schedules"];
    ASSERT_EQ(weeks.size(), 4u);
    std::vector<std::string> statuses;
    for (const Json& w : weeks) statuses.push_back(w["status"]);
    EXPECT_EQ(statuses, (std::vector<std::string>{"COMPLETED", "COMPLETED", "RUNNING", "SCHEDULED"}));
    const Json& running = weeks[2]["games"];
    ASSERT_EQ(running.size(), 4u);
    EXPECT_EQ(running[0]["game_status"], "complete");
    EXPECT_EQ(running[0]["home_team_points"], 1);
    EXPECT_EQ(running[0]["away_team_points"], 2);
    EXPECT_EQ(running[1]["game_status"], "inprogress");
    EXPECT_EQ(running[1]["home_team_points"], 1);
    EXPECT_EQ(running[2]["game_status"], "scheduled");
    EXPECT_EQ(running[2]["home_team_points"], -1);
    EXPECT_EQ(running[2]["match_date"].get<int64_t>(), (now_.load() + 600) * 1000);
    now_ += 11 * 60;
    EXPECT_EQ(Get("/contests/season/season_live/games", kDemoToken).json["data"]["season_schedules"][0]["contest_schedules"][2]["games"][2]["game_status"],
              "inprogress");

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
    EXPECT_EQ(second.json["data"]["other_users"].size(), 51u) << "both ends inclusive";
    EXPECT_EQ(second.json["data"]["other_users"][0]["rank"], 51);
    EXPECT_EQ(Get("/contests/leaderboard/contest/" + week + "?range_from=102&range_to=152", kDemoToken).json["data"]["other_users"].size(), 35u);

    Sent cards = Get("/contests/leaderboard/contest/" + week + "/cards?user_id=" + std::string(kDemoUserId) + "&range_from=0&range_to=50", kDemoToken);
    ASSERT_EQ(cards.Status(), 200) << cards.body;
    double sum = 0;
    for (const Json& c : cards.json["data"]["cards_points"]) sum += c["points"].get<double>();
    EXPECT_EQ(cards.json["data"]["cards_points"].size(), 11u);
    EXPECT_DOUBLE_EQ(sum, cards.json["data"]["user_points"]["points"].get<double>());
    EXPECT_DOUBLE_EQ(sum, board["current_user"]["points"].get<double>());
    EXPECT_GT(sum, 0);

    Sent season = Get("/contests/leaderboard/season/season_live?range_from=0&range_to=50", kDemoToken);
    ASSERT_EQ(season.Status(), 200);
    EXPECT_GE(season.json["data"]["current_user"]["points"].get<double>(), sum) << "the season sums its weeks";
    EXPECT_EQ(Get("/contests/leaderboard/contest/nope?range_from=0&range_to=50", kDemoToken).Status(), 404);
}

}  // namespace
}  // namespace backendtest
