/*
 * Drives the battle pack, leaderboard and error log routes of the backend and checks the replies,
 * the coins charged and what a restart keeps. Small wrappers send the shared item body, and
 * results are mostly read back through other routes; the server's state is reached directly for
 * coins, the number of seeded players and the error log. The clock is now_, so a test lets a claim
 * period or rate window pass by adding seconds to it. Steps inside a test build on each other, so
 * their order matters.
 */
#include <set>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "tools/backend/BattleRoutes.h"
#include "tools/backend/BackendState.h"

namespace backendtest {
namespace {

using platform::Json;

class BattleRoutesTest : public BackendFixture {
protected:
    // Nested key and value pairs become JSON objects. The free claim and the coin purchase take
    // the same body, so both wrappers below build it here.
    static Json Body(const std::string& item, int quantity = 1) {
        return {{"attributes", {{"item_id", item}, {"type", "pack"}, {"quantity", quantity}}}};
    }
    Sent Claim(const std::string& item = "bp_free", const std::string& token = kDemoToken) {
        return PostJson("/packwar/free", Body(item), token);
    }
    Sent BuyWithCoins(const std::string& item, const std::string& token = kDemoToken) {
        return PostJson("/purchase/v3/buy/with/coin", Body(item), token);
    }
    // A bad status is reported with EXPECT because ASSERT returns without a value and does not
    // compile in a method that has a result. The caller goes on with whatever JSON came back.
    Json Inventory(const std::string& token = kDemoToken) {
        Sent sent = Get("/packwar/inventory?t=0&l=100&type=2", token);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json;
    }
    int64_t Coins(const std::string& token = kDemoToken) {
        return Get("/users/v2/user", token).json["data"]["score"]["coins"].get<int64_t>();
    }
    // Writes the balance straight into the record, so a test can choose a sum below or well above
    // a price. FindUser's result is used unchecked: userId must name an existing account.
    void SetCoins(const std::string& userId, int64_t coins) {
        server_->WithState([&](backend::BackendState& state) {
            state.FindUser(userId)->record["score"]["coins"] = coins;
        });
    }
};

TEST_F(BattleRoutesTest, TheStoreListsTheBattleCatalogueAndNothingOfItLeaksIntoTheCardStore) {
    Sent store = Get("/packwar/store?t=0&l=30&vip=false&type=2", kDemoToken);
    ASSERT_EQ(store.Status(), 200) << store.body;
    ASSERT_TRUE(store.json["timestamp"].is_number_integer()) << "battle replies carry 32-bit seconds";
    std::vector<std::string> ids;
    for (const Json& pack : store.json["data"]) ids.push_back(pack["_id"].get<std::string>());
    EXPECT_EQ(ids, (std::vector<std::string>{"bp_free", "bp_bronze", "bp_silver", "bp_gold"}));
    EXPECT_FALSE(store.json["data"][0].contains("free_period_hours")) << "the period is the backend's own";

    Sent cardPacks = Get("/purchase/v2/user/packs?t=0&l=100", kDemoToken);
    // Compares against a count taken before the claim, so the check holds for whatever number of
    // card packs the demo user starts with.
    const size_t before = cardPacks.json["data"].size();
    ASSERT_EQ(Claim().Status(), 200);
    EXPECT_EQ(Get("/purchase/v2/user/packs?t=0&l=100", kDemoToken).json["data"].size(), before)
        << "a battle pack is not a card pack";
}

TEST_F(BattleRoutesTest, TheFreePackIsClaimedOncePerPeriodAndOnlyThePriceZeroItem) {
    Sent first = Claim();
    ASSERT_EQ(first.Status(), 200) << first.body;
    ASSERT_TRUE(first.json["timestamp"].is_string()) << "a purchase reply's time stamp is text";
    const Json& info = first.json["data"]["pack_info"];
    EXPECT_EQ(info["pmId"], "bp_free");
    EXPECT_FALSE(info["pId"].get<std::string>().empty());

    EXPECT_EQ(Claim().Status(), 400) << "the period has not passed";
    EXPECT_EQ(Inventory()["count"], 1);
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).json["data"]["pft"].get<int64_t>(), kStart + 24 * 3600);

    // Lands exactly on the time in pft, which shows that the limit itself is already claimable.
    now_ += 24 * 3600;
    EXPECT_EQ(Claim().Status(), 200) << "claimable again once the period passed";
    EXPECT_EQ(Inventory()["count"], 2);

    struct Case {
        const char* item;
        int status;
    };
    for (const Case& c : {Case{"bp_bronze", 400}, Case{"bp_gold", 400}, Case{"pm_starter", 404}, Case{"", 404}}) {
        // A day passes before each attempt, so a refusal comes from the item and not from the
        // period. Battle packs that have a price answer 400, an id that is no battle pack answers
        // 404.
        now_ += 24 * 3600;
        EXPECT_EQ(Claim(c.item).Status(), c.status) << c.item;
    }
    EXPECT_EQ(PostJson("/packwar/free", Body("bp_free", 3), kDemoToken).Status(), 400) << "one pack per claim";
    EXPECT_EQ(Inventory()["count"], 2);
}

TEST_F(BattleRoutesTest, CoinBattlePacksAreChargedOnceAndRefusedWithTooFewCoins) {
    const int64_t coins = Coins();
    Sent bought = BuyWithCoins("bp_bronze");
    ASSERT_EQ(bought.Status(), 200) << bought.body;
    EXPECT_EQ(bought.json["data"]["pack_info"]["pmId"], "bp_bronze");
    EXPECT_EQ(Coins(), coins - 250);

    // 100 is below the bronze price of 250. The balance must stay at exactly 100: a refused
    // purchase takes nothing.
    SetCoins(kDemoUserId, 100);
    Sent poor = BuyWithCoins("bp_bronze");
    EXPECT_EQ(poor.Status(), 400);
    EXPECT_TRUE(poor.json.contains("error_object"));
    EXPECT_EQ(Coins(), 100);

    // 5000 covers the coin prices, so the refusals below have other reasons. After one silver pack
    // at 600 there are 4400 left, enough for a second, which only the limit per user stops. The
    // final sum shows that none of the four refusals charged.
    SetCoins(kDemoUserId, 5000);
    EXPECT_EQ(BuyWithCoins("bp_free").Status(), 400) << "the free pack is claimed, not bought";
    EXPECT_EQ(BuyWithCoins("bp_gold").Status(), 400) << "a real-money pack is not sold for coins";
    EXPECT_EQ(PostJson("/purchase/v3/buy/with/coin", Body("bp_bronze", 2), kDemoToken).Status(), 400);
    ASSERT_EQ(BuyWithCoins("bp_silver").Status(), 200);
    EXPECT_EQ(BuyWithCoins("bp_silver").Status(), 400) << "once per user";
    EXPECT_EQ(Coins(), 5000 - 600);

    // Kept in a named variable because the loop below needs the JSON to outlive its range
    // expression. The two packs are the first bronze and the one silver.
    const Json inventory = Inventory();
    ASSERT_EQ(inventory["count"], 2);
    for (const Json& pack : inventory["data"]) {
        EXPECT_FALSE(pack["pId"].get<std::string>().empty());
        EXPECT_TRUE(pack["pmId"] == "bp_bronze" || pack["pmId"] == "bp_silver") << pack.dump();
    }
    EXPECT_EQ(Inventory(kGuestToken)["count"], 0) << "packs are the owner's";
}

TEST_F(BattleRoutesTest, PendingCountsTheUnusedPacksAndHistoryRanksByWins) {
    Sent pending = Get("/packwar/pending", kDemoToken);
    ASSERT_EQ(pending.Status(), 200);
    EXPECT_EQ(pending.json["count"], 0);
    EXPECT_TRUE(pending.json["data"].empty());
    ASSERT_EQ(Claim().Status(), 200);
    EXPECT_EQ(Get("/packwar/pending", kDemoToken).json["count"], 1);

    Sent history = Get("/packwar/history", kDemoToken);
    ASSERT_EQ(history.Status(), 200) << history.body;
    const Json& battle = history.json["data"]["battle"];
    EXPECT_EQ(battle["b_cnt"], 12);
    EXPECT_EQ(battle["wins"], 5);
    EXPECT_EQ(battle["d_cnt"], 3);
    EXPECT_EQ(history.json["data"]["nick_name"], "DemoStriker");
    // The landing's rank is the one the leaderboard shows.
    int more = 0, shown = -1;
    // Pages past the last row are empty and add nothing. The rank is one more than the number of
    // players with over 5 wins: with 7 of them it is 8, however many others also have 5.
    for (int page = 0; page < 10; ++page) {
        const Json rows = Get("/packwar/leaderboard?p=" + std::to_string(page) + "&l=50", kDemoToken).json["data"];
        for (const Json& row : rows) {
            more += row["battle"]["wins"].get<int>() > 5;
            if (row["user_id"] == kDemoUserId) shown = row["battle"]["rnk"].get<int>();
        }
    }
    EXPECT_EQ(battle["rnk"], more + 1);
    EXPECT_EQ(shown, more + 1);
}

TEST_F(BattleRoutesTest, TheLeaderboardsPageEveryPlayerByWinsOrByPercentage) {
    // 120 ranked players: the three seeded accounts with battles and 117 seeded players.
    server_->WithState([&](backend::BackendState& state) { state.seededBattlePlayers = 117; });
    for (const char* board : {"/packwar/leaderboard", "/packwar/winpercentage"}) {
        std::vector<size_t> sizes;
        std::set<std::string> ids;
        // Null marks the first row of a board, which has nothing before it. Living outside the
        // page loop, it carries the order check across page borders, as from row 50 to row 51.
        Json previous;
        for (int page = 0; page < 4; ++page) {
            Sent sent = Get(std::string(board) + "?p=" + std::to_string(page) + "&l=50", kDemoToken);
            ASSERT_EQ(sent.Status(), 200) << board << sent.body;
            sizes.push_back(sent.json["data"].size());
            for (const Json& row : sent.json["data"]) {
                ids.insert(row["user_id"].get<std::string>());
                const Json& b = row["battle"];
                const int wins = b["wins"], counted = b["b_cnt"];
                // Whole-number division drops the fraction, and a player without counted battles
                // gets 0 instead of a division by zero.
                EXPECT_EQ(b["w_p"], counted > 0 ? 100 * wins / counted : 0) << row;
                if (!previous.is_null()) {
                    const bool percent = std::string(board) == "/packwar/winpercentage";
                    if (percent) {
                        EXPECT_GE(previous["w_p"].get<int>(), b["w_p"].get<int>()) << row;
                    } else {
                        EXPECT_GE(previous["wins"].get<int>(), wins) << row;
                        EXPECT_LE(previous["rnk"].get<int>(), b["rnk"].get<int>());
                    }
                }
                previous = b;
            }
        }
        // 120 players fill two pages of 50 and one of 20. The page after them is an empty list
        // with status 200, not an error.
        EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 20, 0})) << board;
        EXPECT_EQ(ids.size(), 120u) << board << ": every player once";
        EXPECT_EQ(ids.count(kDemoUserId), 1u);
    }
    // The demo user: 12 battles, 5 won, 3 drawn -> 5 of 9 counted, 55%.
    bool seen = false;
    for (int page = 0; page < 3; ++page) {
        const Json rows = Get("/packwar/winpercentage?p=" + std::to_string(page) + "&l=50", kDemoToken).json["data"];
        for (const Json& row : rows)
            if (row["user_id"] == kDemoUserId) {
                // 500 / 9 gives 55. With the draws counted it would be 500 / 12, or 41, so this
                // value tells the two ways apart.
                EXPECT_EQ(row["battle"]["w_p"], 55);
                seen = true;
            }
    }
    EXPECT_TRUE(seen);
    for (const char* bad : {"p=0&l=0", "p=0&l=51", "p=-1&l=50", "p=x&l=5", "l=5", "p=0"})
        EXPECT_EQ(Get(std::string("/packwar/leaderboard?") + bad, kDemoToken).Status(), 400) << bad;
}

TEST_F(BattleRoutesTest, TheErrorLogKeepsTheCallerCutsTheTextAndLimitsTheRate) {
    const Json forged = {{"user_id", kGuestUserId}, {"module_name", "PackWar"}, {"error", std::string(2000, 'x')}};
    ASSERT_EQ(Call("PUT", "/packwar/errorlog", kDemoToken, forged).Status(), 200);
    // The ASSERT leaves just the lambda when it fails, which is enough to keep the index below
    // from reading an empty list.
    server_->WithState([&](backend::BackendState& state) {
        ASSERT_EQ(state.battleErrors.size(), 1u);
        EXPECT_EQ(state.battleErrors[0].first, kDemoUserId) << "the report is the caller's";
        EXPECT_EQ(state.battleErrors[0].second.size(), backend::BattleRoutes::kMaxErrorText);
    });
    const Json report = {{"user_id", kDemoUserId}, {"module_name", "PackWar"}, {"error", "join failed"}};
    // Starts at 1 because the forged report above already used one place in this minute. The loop
    // fills the rest, so the next report is the first one over the limit.
    for (int i = 1; i < backend::BattleRoutes::kErrorsPerMinute; ++i)
        ASSERT_EQ(Call("PUT", "/packwar/errorlog", kDemoToken, report).Status(), 200);
    EXPECT_EQ(Call("PUT", "/packwar/errorlog", kDemoToken, report).Status(), 429);
    now_ += 61;
    EXPECT_EQ(Call("PUT", "/packwar/errorlog", kDemoToken, report).Status(), 200);
    EXPECT_EQ(Call("PUT", "/packwar/errorlog", kDemoToken, Json{{"error", ""}}).Status(), 400);
}

TEST_F(BattleRoutesTest, BattlePacksAreKeptAcrossARestart) {
    const std::string dir = (tempDir_ / "state").string();
    StartServer(dir);
    ASSERT_EQ(Claim().Status(), 200);
    ASSERT_EQ(BuyWithCoins("bp_bronze").Status(), 200);
    auto owned = [&] {
        std::vector<std::string> ids;
        const Json inventory = Inventory();
        for (const Json& pack : inventory["data"]) ids.push_back(pack["pId"].get<std::string>() + "/" + pack["pmId"].get<std::string>());
        return ids;
    };
    const std::vector<std::string> before = owned();
    ASSERT_EQ(before.size(), 2u);
    // The same directory is used again, so what the second server knows was stored by the first.
    // Comparing pId and pmId in order shows that the packs are the same ones, not new packs of the
    // same kind.
    StartServer(dir);
    EXPECT_EQ(owned(), before);
    EXPECT_EQ(Claim().Status(), 400) << "the claim's period survives too";
}

}  // namespace
}  // namespace backendtest
