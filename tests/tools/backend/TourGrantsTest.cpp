#include "BackendFixture.h"

namespace backendtest {
namespace {

using platform::Json;

// A new guest walking the first-run tour: its saves of the position, the tour
// store's free bundle and its one pack.
class TourGrantsTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        guest = NewGuest("tour-guest");
        const Json offer = Get("/catalog/v2/store?type=5", guest).json["data"];
        ASSERT_EQ(offer["packs"].size(), 1u);
        ASSERT_EQ(offer["coin_bundles"].size(), 1u);
        pack = offer["packs"][0];
        bundleCoins = offer["coin_bundles"][0]["no_of_coins"].get<int64_t>();
    }
    Json Record() { return Get("/users/v2/user", guest).json["data"]; }
    int64_t Coins() { return Record()["score"]["coins"].get<int64_t>(); }
    int Save(int onBoarding, int stage, int step) {
        const Json attributes = {{"on_boarding", onBoarding},
                                 {"on_boarding_stage", stage},
                                 {"on_boarding_step_count", step},
                                 {"source", "Guest"}};
        return SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(attributes)}}, guest).Status();
    }
    Sent BuyTourPack(const Json& itemId) {
        return PostJson("/purchase/v3/buy/with/coin",
                        {{"attributes", {{"item_id", itemId}, {"type", "pack"}, {"is_opn", 1}, {"step_cnt", 2}}}}, guest);
    }

    std::string guest;
    Json pack;
    int64_t bundleCoins = 0;
};

// The claimed bundle's save credits its coins, once, however often the step is saved again.
TEST_F(TourGrantsTest, TheClaimedBundlesSaveCreditsItsCoinsOnce) {
    const int64_t before = Coins();
    ASSERT_EQ(Save(0, 2, 1), 200);
    EXPECT_EQ(Coins(), before);
    ASSERT_EQ(Save(0, 2, 2), 200);
    EXPECT_EQ(Coins(), before + bundleCoins);
    for (auto [stage, step] : {std::pair{2, 2}, std::pair{2, 1}, std::pair{2, 2}}) {
        ASSERT_EQ(Save(0, stage, step), 200);
        EXPECT_EQ(Coins(), before + bundleCoins) << stage << "/" << step;
    }
}

// The tour pack is sold only at its step, once, charged and opened at once: its cards are owned.
TEST_F(TourGrantsTest, TheTourPackIsBoughtOnceAtItsStepAndOpensAtOnce) {
    ASSERT_EQ(Save(0, 2, 2), 200);
    EXPECT_EQ(BuyTourPack(pack["_id"]).Status(), 400) << "not before the packs step";
    ASSERT_EQ(Save(0, 2, 3), 200);
    const int64_t coins = Coins();
    const int cards = Record()["score"]["cards"].get<int>();
    EXPECT_EQ(BuyTourPack("not-the-tour-pack").Status(), 404);

    Sent bought = BuyTourPack(pack["_id"]);
    ASSERT_EQ(bought.Status(), 200) << bought.body;
    const Json& data = bought.json["data"];
    ASSERT_FALSE(data["cards"].empty());
    EXPECT_EQ(Coins(), coins - static_cast<int64_t>(pack["price"].get<double>()));
    EXPECT_EQ(Record()["score"]["cards"].get<int>(), cards + static_cast<int>(data["cards"].size()));
    // Opened: nothing waits in the inventory, and the cards are listed as the user's own.
    EXPECT_EQ(Get("/purchase/v2/user/packs?t=0&l=20", guest).json["count"], 0);
    Sent own = PostJson("/cards/meta?p=0&l=60", {{"attributes", {{"from_trade", true}}}}, guest);
    ASSERT_EQ(own.Status(), 200) << own.body;
    EXPECT_FALSE(own.json["data"].empty()) << "the pack's cards can be bid";

    // The app was killed during the reveal, before it saved the next step: asked again at the pack's
    // step, the same pack answers, and nothing is charged or made twice.
    Sent again = BuyTourPack(pack["_id"]);
    ASSERT_EQ(again.Status(), 200) << again.body;
    EXPECT_EQ(again.json["data"]["pack_ids"], data["pack_ids"]);
    ASSERT_EQ(again.json["data"]["cards"].size(), data["cards"].size());
    for (size_t i = 0; i < data["cards"].size(); ++i)
        EXPECT_EQ(again.json["data"]["cards"][i]["_id"], data["cards"][i]["_id"]) << i;
    EXPECT_EQ(Coins(), coins - static_cast<int64_t>(pack["price"].get<double>()));
    EXPECT_EQ(Record()["score"]["cards"].get<int>(), cards + static_cast<int>(data["cards"].size()));
    EXPECT_EQ(Get("/purchase/v2/user/packs?t=0&l=20", guest).json["count"], 0);

    ASSERT_EQ(Save(0, 2, 5), 200);
    EXPECT_EQ(BuyTourPack(pack["_id"]).Status(), 400) << "past the pack's step";
    ASSERT_EQ(Save(1, 4, 4), 200);
    EXPECT_EQ(BuyTourPack(pack["_id"]).Status(), 400) << "after the tour";
}

}  // namespace
}  // namespace backendtest
