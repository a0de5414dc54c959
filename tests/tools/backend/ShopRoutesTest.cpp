#include "BackendFixture.h"

#include <algorithm>

namespace backendtest {
namespace {

using platform::Json;

class ShopRoutesTest : public BackendFixture {
protected:
    Json Record() { return Get("/users/v2/user", token_).json["data"]; }
    Json PackOnSale(const std::string& id) {
        Sent list = Get("/store/packMeta?t=0&brandId=&l=100&vip=", kDemoToken);
        EXPECT_EQ(list.Status(), 200) << list.body;
        for (const Json& pack : list.json["data"])
            if (pack["_id"] == id) return pack;
        return nullptr;
    }
    Sent Buy(const std::string& item, int64_t quantity, const std::string& type = "pack") {
        return PostJson("/purchase/v3/buy/with/coin",
                        {{"attributes", {{"item_id", item}, {"type", type}, {"quantity", quantity}}}}, token_);
    }
    std::string token_ = kDemoToken;  // the buyer: VIP, 12500 coins
};

std::vector<std::string> Ids(const Json& list, const char* key = "_id") {
    std::vector<std::string> ids;
    for (const Json& item : list) ids.push_back(item.is_string() ? item.get<std::string>() : item[key].get<std::string>());
    return ids;
}

// The brands come in display order, each listed under the tabs it has items in.
TEST_F(ShopRoutesTest, BrandsComeInOrderWithTheTabsTheyHaveItemsIn) {
    Sent sent = Get("/store/brands?t=0&l=100", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    const Json& data = sent.json["data"];
    EXPECT_EQ(Ids(data["brands"]), (std::vector<std::string>{"b_classic", "b_legends", "b_club"}));
    EXPECT_EQ(Ids(data["pack_brand_ids"]), (std::vector<std::string>{"b_classic", "b_legends"}));
    EXPECT_EQ(Ids(data["box_brand_ids"]), (std::vector<std::string>{"b_classic", "b_legends"}));
    EXPECT_EQ(Ids(data["vip_pack_brand_ids"]), (std::vector<std::string>{"b_club"}));
    EXPECT_EQ(Ids(data["vip_box_brand_ids"]), (std::vector<std::string>{"b_club"}));
    EXPECT_EQ(Get("/store/brands?t=0&l=2", kDemoToken).json["data"]["brands"].size(), 2u);
    EXPECT_EQ(Get("/store/brands?t=0&l=100", "").Status(), 401);
}

// Packs and boxes are listed per brand and VIP flag; coin bundles all at once.
TEST_F(ShopRoutesTest, ListsFollowTheBrandAndTheVipFlag) {
    struct Case {
        const char* path;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
            {"/store/packMeta?t=0&brandId=b_classic&l=100&vip=false",
             {"pm_starter", "pm_free", "pm_weekly", "pm_soldout"}},
            {"/store/packMeta?t=0&brandId=b_classic&l=2&vip=false", {"pm_starter", "pm_free"}},
            {"/store/packMeta?t=0&brandId=b_club&l=100&vip=false", {}},
            {"/store/packMeta?t=0&brandId=b_club&l=100&vip=true", {"pm_vip"}},
            {"/catalog/v2/box?t=0&brandId=b_classic&l=100&vip=false", {"bx_stadium"}},
            {"/catalog/v2/box?t=0&brandId=b_club&l=100&vip=true", {"bx_club", "bx_club_cash"}},
            {"/catalog/v2/coinBundle", {"cb_small", "cb_medium", "cb_large"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Sent sent = Get(c.path, kDemoToken);
        ASSERT_EQ(sent.Status(), 200) << sent.body;
        EXPECT_EQ(Ids(sent.json["data"]), c.ids);
    }
}

// A purchase is checked against the backend's own balance, stock, VIP status,
// one-time rule and limit; a refusal changes nothing and carries the stock.
TEST_F(ShopRoutesTest, ACoinPurchaseIsCheckedAndChargedOnce) {
    struct Case {
        const char* name;
        const char* item;
        int quantity;
        int status;
        int charged;  // coins taken
        int soldAfterRefusal = -1;
        const char* type = "pack";
        bool guest = false;  // the buyer without VIP time, 500 coins
    };
    const Case cases[] = {
            {"two packs", "pm_starter", 2, 200, 200},
            {"the limit", "pm_starter", 20, 200, 2000},
            {"over the limit", "pm_starter", 21, 400, 0, 12},
            {"none", "pm_starter", 0, 400, 0, 12},
            {"free", "pm_free", 1, 200, 0},
            {"one-time, two at once", "pm_free", 2, 400, 0, 40},
            {"sold out", "pm_soldout", 1, 400, 0, 50},
            {"VIP only", "pm_vip", 1, 400, 0, 3, "pack", true},
            {"VIP", "pm_vip", 1, 200, 800},
            {"sold for money", "pm_premium", 1, 400, 0, 5},
            {"more than the balance", "pm_legends", 9, 400, 0, 17},
            {"the whole balance's worth", "pm_legends", 8, 200, 12000},
            {"not a box", "pm_starter", 1, 404, 0, -1, "box"},
            {"unknown", "pm_nothing", 1, 404, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer();
        token_ = c.guest ? NewGuest("3b2a1908-0000-4000-8000-0000000000f3") : std::string(kDemoToken);
        const int coins = Record()["score"]["coins"].get<int>();
        const int packs = Record()["score"]["packs"].get<int>();
        const Json before = PackOnSale(c.item);
        Sent sent = Buy(c.item, c.quantity, c.type);
        ASSERT_EQ(sent.Status(), c.status) << sent.body;
        const Json after = Record()["score"];
        EXPECT_EQ(after["coins"].get<int>(), coins - c.charged);
        if (c.status == 200) {
            EXPECT_EQ(sent.json["data"]["pack_ids"].size(), static_cast<size_t>(c.quantity));
            EXPECT_EQ(after["packs"].get<int>(), packs + c.quantity);
            EXPECT_EQ(PackOnSale(c.item)["sold_cnt"], before["sold_cnt"].get<int>() + c.quantity);
            EXPECT_EQ(sent.json["data"]["pack_info"]["sold_cnt"], before["sold_cnt"].get<int>() + c.quantity);
        } else {
            EXPECT_EQ(after["packs"].get<int>(), packs);
            if (c.soldAfterRefusal >= 0) {
                EXPECT_EQ(sent.json["error_object"]["pack_sold_count"], c.soldAfterRefusal);
                EXPECT_EQ(sent.json["error_object"]["pack_count"], before["cnt"]);
                EXPECT_EQ(PackOnSale(c.item)["sold_cnt"], before["sold_cnt"]);
            }
        }
    }
}

// A box for coins puts its packs in the inventory and answers them; a refusal
// carries the box's counts. Boxes are added while fewer than 20 packs are chosen.
TEST_F(ShopRoutesTest, ABoxForCoinsIsCheckedAndItsPacksArrive) {
    struct Case {
        const char* name;
        const char* item;
        int64_t quantity;
        int status;
        int charged;
        bool guest = false;  // the buyer without VIP time, 500 coins
    };
    const Case cases[] = {
            {"one box of five", "bx_stadium", 1, 200, 2000},
            {"a quantity whose packs overflow", "bx_stadium", 3689348814741910325, 400, 0},
            {"the largest quantity", "bx_stadium", INT64_MAX, 400, 0},
            {"four boxes of five", "bx_stadium", 4, 200, 8000},
            {"five boxes of five", "bx_stadium", 5, 400, 0},
            {"none", "bx_stadium", 0, 400, 0},
            {"VIP only, without VIP time", "bx_club", 1, 400, 0, true},
            {"VIP only, with VIP time", "bx_club", 1, 200, 2500},
            {"sold for money", "box_stadium", 1, 400, 0},
            {"one-time, two at once", "bx_legends", 2, 400, 0},
            {"more than the balance", "bx_stadium", 1, 400, 0, true},
    };
    auto box = [&](const std::string& id) {
        for (const char* vip : {"false", "true"}) {
            const Sent list = Get(std::string("/catalog/v2/box?t=0&brandId=&l=100&vip=") + vip, kDemoToken);
            for (const Json& b : list.json["data"])
                if (b["_id"] == id) return b;
        }
        return Json();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer();
        token_ = c.guest ? NewGuest("3b2a1908-0000-4000-8000-0000000000f4") : std::string(kDemoToken);
        const Json before = Record()["score"];
        const Json onSale = box(c.item);
        ASSERT_FALSE(onSale.is_null());
        const int perBox = std::stoi(onSale["tot_packs"].get<std::string>());
        Sent sent = Buy(c.item, c.quantity, "box");
        ASSERT_EQ(sent.Status(), c.status) << sent.body;
        const Json after = Record()["score"];
        EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() - c.charged);
        if (c.status == 200) {
            EXPECT_EQ(sent.json["data"]["pack_info"].size(), static_cast<size_t>(c.quantity * perBox));
            EXPECT_EQ(after["packs"].get<int>(), before["packs"].get<int>() + static_cast<int>(c.quantity) * perBox);
            EXPECT_EQ(box(c.item)["sold_cnt"], onSale["sold_cnt"].get<int>() + static_cast<int>(c.quantity));
        } else {
            EXPECT_EQ(after["packs"], before["packs"]);
            EXPECT_EQ(sent.json["error_object"]["box_created_count"], onSale["cnt"]);
            EXPECT_EQ(sent.json["error_object"]["box_sold_count"], onSale["sold_cnt"]);
            EXPECT_EQ(sent.json["error_object"]["box_used_count"], onSale["used_cnt"]);
        }
    }
}

// A one-time pack sells once to each user; the stock counts every sale.
TEST_F(ShopRoutesTest, AOneTimePackSellsOncePerUser) {
    ASSERT_EQ(Buy("pm_weekly", 1).Status(), 200);
    Sent again = Buy("pm_weekly", 1);
    EXPECT_EQ(again.Status(), 400);
    EXPECT_EQ(again.json["error_object"]["pack_sold_count"], 31);
    EXPECT_EQ(Record()["score"]["coins"], 12500 - 250);
}

// Packs and boxes sold for money come out of the same stock as those sold for coins.
TEST_F(ShopRoutesTest, ARealMoneySaleLowersTheShownStock) {
    auto charge = [&](const std::string& product) {
        Sent sent = PostJson("/payments/charge", {{"productId", product}}, "", Set::Headerless);
        Json receipt, payload, record;
        EXPECT_TRUE(platform::ParseJson(sent.json["data"]["receipt"].get<std::string>(), receipt)) << sent.body;
        EXPECT_TRUE(platform::ParseJson(receipt["Payload"].get<std::string>(), payload));
        EXPECT_TRUE(platform::ParseJson(payload["json"].get<std::string>(), record));
        return Json{{"data", record}, {"signature", payload["signature"]}};
    };
    auto deliver = [&](const std::string& product, const std::string& item, const std::string& type) {
        Json body = charge(product);
        body["attributes"] = {{"purchase_mode", "cash"}, {"item_id", item}, {"purchased", type}, {"refferal_enable", 1}};
        return PostJson("/iap/purchase", body, kDemoToken);
    };
    const int packSold = PackOnSale("pm_premium")["sold_cnt"];
    ASSERT_EQ(deliver("com.qorv.pack.premium", "pm_premium", "pack").Status(), 200);
    EXPECT_EQ(PackOnSale("pm_premium")["sold_cnt"], packSold + 1);
    auto boxSold = [&] {
        const Sent list = Get("/catalog/v2/box?t=0&brandId=&l=100&vip=false", kDemoToken);
        for (const Json& b : list.json["data"])
            if (b["_id"] == "box_stadium") return b["sold_cnt"].get<int>();
        return -1;
    };
    const int before = boxSold();
    ASSERT_EQ(deliver("com.qorv.box.stadium", "box_stadium", "box").Status(), 200);
    EXPECT_EQ(boxSold(), before + 1);
}

// What was bought survives a restart on the same state folder.
TEST_F(ShopRoutesTest, SalesSurviveARestart) {
    const std::string folder = (tempDir_ / "state").string();
    StartServer(folder);
    ASSERT_EQ(Buy("pm_starter", 3).Status(), 200);
    StartServer(folder);
    EXPECT_EQ(PackOnSale("pm_starter")["sold_cnt"], 15);
    EXPECT_EQ(Record()["score"]["coins"], 12500 - 300);
}

}  // namespace
}  // namespace backendtest
