#include <string>

#include "BackendFixture.h"
#include "tools/backend/BattleRoutes.h"
#include "tools/backend/BackendState.h"

namespace backendtest {
namespace {

using platform::Json;

class BattleRoutesTest : public BackendFixture {
protected:
    static Json Body(const std::string& item, int quantity = 1) {
        return {{"attributes", {{"item_id", item}, {"type", "pack"}, {"quantity", quantity}}}};
    }
    Sent Claim(const std::string& item = "bp_free", const std::string& token = kDemoToken) {
        return PostJson("/packwar/free", Body(item), token);
    }
    Sent BuyWithCoins(const std::string& item, const std::string& token = kDemoToken) {
        return PostJson("/purchase/v3/buy/with/coin", Body(item), token);
    }
    Json Inventory(const std::string& token = kDemoToken) {
        Sent sent = Get("/packwar/inventory?t=0&l=100&type=2", token);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json;
    }
    int64_t Coins(const std::string& token = kDemoToken) {
        return Get("/users/v2/user", token).json["data"]["score"]["coins"].get<int64_t>();
    }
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

    now_ += 24 * 3600;
    EXPECT_EQ(Claim().Status(), 200) << "claimable again once the period passed";
    EXPECT_EQ(Inventory()["count"], 2);

    struct Case {
        const char* item;
        int status;
    };
    for (const Case& c : {Case{"bp_bronze", 400}, Case{"bp_gold", 400}, Case{"pm_starter", 404}, Case{"", 404}}) {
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

    SetCoins(kDemoUserId, 100);
    Sent poor = BuyWithCoins("bp_bronze");
    EXPECT_EQ(poor.Status(), 400);
    EXPECT_TRUE(poor.json.contains("error_object"));
    EXPECT_EQ(Coins(), 100);

    SetCoins(kDemoUserId, 5000);
    EXPECT_EQ(BuyWithCoins("bp_free").Status(), 400) << "the free pack is claimed, not bought";
    EXPECT_EQ(BuyWithCoins("bp_gold").Status(), 400) << "a real-money pack is not sold for coins";
    EXPECT_EQ(PostJson("/purchase/v3/buy/with/coin", Body("bp_bronze", 2), kDemoToken).Status(), 400);
    ASSERT_EQ(BuyWithCoins("bp_silver").Status(), 200);
    EXPECT_EQ(BuyWithCoins("bp_silver").Status(), 400) << "once per user";
    EXPECT_EQ(Coins(), 5000 - 600);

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
    EXPECT_EQ(battle["rnk"], 2) << "one seeded user has more wins";
    EXPECT_EQ(history.json["data"]["nick_name"], "DemoStriker");
}

TEST_F(BattleRoutesTest, TheErrorLogKeepsTheCallerCutsTheTextAndLimitsTheRate) {
    const Json forged = {{"user_id", kGuestUserId}, {"module_name", "PackWar"}, {"error", std::string(2000, 'x')}};
    ASSERT_EQ(Call("PUT", "/packwar/errorlog", kDemoToken, forged).Status(), 200);
    server_->WithState([&](backend::BackendState& state) {
        ASSERT_EQ(state.battleErrors.size(), 1u);
        EXPECT_EQ(state.battleErrors[0].first, kDemoUserId) << "the report is the caller's";
        EXPECT_EQ(state.battleErrors[0].second.size(), backend::BattleRoutes::kMaxErrorText);
    });
    const Json report = {{"user_id", kDemoUserId}, {"module_name", "PackWar"}, {"error", "join failed"}};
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
    StartServer(dir);
    EXPECT_EQ(owned(), before);
    EXPECT_EQ(Claim().Status(), 400) << "the claim's period survives too";
}

}  // namespace
}  // namespace backendtest
