#include "BackendFixture.h"

#include "platform/services/BillingSandbox.h"

namespace backendtest {
namespace {

using platform::Json;

constexpr const char* kKey = "qorv-local-billing-sandbox-key";  // the shipped configuration's

class PurchaseDeliveryTest : public BackendFixture {
protected:
    // The delivery body the app builds from the sandbox's receipt.
    static Json Body(const std::string& product, const std::string& item, const std::string& type,
                     const std::string& transaction, const std::string& key = kKey) {
        Json receipt, payload, record;
        EXPECT_TRUE(platform::ParseJson(platform::BillingSandbox::MakeReceipt(product, transaction, key), receipt));
        EXPECT_TRUE(platform::ParseJson(receipt["Payload"].get<std::string>(), payload));
        EXPECT_TRUE(platform::ParseJson(payload["json"].get<std::string>(), record));
        return {{"data", record},
                {"signature", payload["signature"]},
                {"attributes",
                 {{"purchase_mode", "cash"}, {"item_id", item}, {"purchased", type}, {"refferal_enable", 1}}}};
    }
    Sent Deliver(const Json& body, const std::string& token = kDemoToken) { return PostJson("/iap/purchase", body, token); }
    Json Score(const std::string& token = kDemoToken) { return Get("/users/v2/user", token).json["data"]["score"]; }
    int64_t VipEnd() {
        Json list = Get("/purchase/user_role", kDemoToken).json["data"];
        return list.empty() ? 0 : list[0]["exp_at"].get<int64_t>();
    }
};

TEST_F(PurchaseDeliveryTest, ACheckedReceiptIsCreditedByItsItemsKindAndAnsweredWithThatKindsRecord) {
    struct Case {
        const char* product;
        const char* item;
        const char* type;
        int coins;        // credited
        int packs;        // unopened packs made
        int vipHours;     // added to the window
        bool textStamp;   // the reply record's timestamp is text
    };
    const Case cases[] = {
        {"com.qorv.coins.small", "cb_small", "coins", 1000, 0, 0, false},
        {"com.qorv.coins.medium", "cb_medium", "coins", 6600, 0, 0, false},  // with its 10 % bonus
        {"com.qorv.vip.week", "vip_week", "vip", 0, 0, 168, false},
        {"com.qorv.pack.legends", "pack_legends", "pack", 0, 1, 24, true},
        {"com.qorv.box.stadium", "box_stadium", "box", 0, 3, 72, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Json before = Score();
        const int64_t vipBefore = std::max<int64_t>(VipEnd(), now_.load());
        Sent sent = Deliver(Body(c.product, c.item, c.type, "GPA.case-" + std::to_string(++n)));
        ASSERT_EQ(sent.Status(), 200) << sent.body;
        EXPECT_EQ(sent.json["timestamp"].is_string(), c.textStamp);
        const Json after = Score();
        EXPECT_EQ(after["coins"].get<int>() - before["coins"].get<int>(), c.coins);
        EXPECT_EQ(after["packs"].get<int>() - before["packs"].get<int>(), c.packs);
        const Json& data = sent.json["data"];
        if (c.vipHours > 0) {
            EXPECT_EQ(VipEnd(), vipBefore + c.vipHours * 3600);
            EXPECT_EQ(data["user_info"]["exp_at"], VipEnd());
            EXPECT_EQ(data["user_info"]["start_at"], now_.load());
        }
        if (std::string(c.type) == "pack") {
            EXPECT_EQ(data["pack_info"]["_id"], "pack_legends");
            ASSERT_EQ(data["pack_ids"].size(), 1u);
            EXPECT_EQ(data["cards"].size(), 5u) << "the pack holds its cards";
        } else if (std::string(c.type) == "box") {
            ASSERT_EQ(data["pack_info"].size(), 3u);
            for (const Json& pack : data["pack_info"]) EXPECT_FALSE(pack["pId"].get<std::string>().empty());
        } else {
            EXPECT_EQ(data["purchase_type"], c.type);
        }
    }
}

TEST_F(PurchaseDeliveryTest, ASecondDeliveryOfAPurchaseAnswersAsTheFirstAndCreditsNothing) {
    const Json body = Body("com.qorv.coins.small", "cb_small", "coins", "GPA.once");
    const int coins = Score()["coins"];
    Sent first = Deliver(body);
    ASSERT_EQ(first.Status(), 200) << first.body;
    for (int again = 0; again < 3; ++again) {
        Sent retry = Deliver(body);
        ASSERT_EQ(retry.Status(), 200) << retry.body;
        EXPECT_EQ(retry.json["data"], first.json["data"]);
    }
    EXPECT_EQ(Score()["coins"].get<int>(), coins + 1000);
    // Another account cannot take the same purchase.
    Sent other = Deliver(body, kGuestToken);
    EXPECT_EQ(other.Status(), 400) << other.body;
}

TEST_F(PurchaseDeliveryTest, TheDeliveredPurchaseIsRememberedAcrossARestart) {
    const std::string state = (tempDir_ / "state").string();
    StartServer(state);
    const Json body = Body("com.qorv.pack.legends", "pack_legends", "pack", "GPA.kept");
    Sent first = Deliver(body);
    ASSERT_EQ(first.Status(), 200) << first.body;
    const int packs = Score()["packs"];
    StartServer(state);
    Sent again = Deliver(body);
    ASSERT_EQ(again.Status(), 200) << again.body;
    EXPECT_EQ(again.json["data"]["pack_ids"], first.json["data"]["pack_ids"]);
    EXPECT_EQ(Score()["packs"].get<int>(), packs);
}

TEST_F(PurchaseDeliveryTest, ReceiptsThatDoNotCheckOutAreRefusedAndCreditNothing) {
    auto with = [](Json body, const std::function<void(Json&)>& change) {
        change(body);
        return body;
    };
    const Json good = Body("com.qorv.coins.small", "cb_small", "coins", "GPA.bad");
    const struct {
        const char* name;
        Json body;
    } cases[] = {
        {"signed with another key", Body("com.qorv.coins.small", "cb_small", "coins", "GPA.bad", "another-key")},
        {"record changed after signing", with(good, [](Json& b) { b["data"]["productId"] = "com.qorv.coins.large"; })},
        {"another product than the item's", Body("com.qorv.coins.large", "cb_small", "coins", "GPA.bad")},
        {"item sold for coins only", with(Body("com.qorv.coins.small", "pack_gold", "pack", "GPA.bad"), [](Json&) {})},
        {"unknown item", with(good, [](Json& b) { b["attributes"]["item_id"] = "nothing"; })},
        {"kind other than the item's", with(good, [](Json& b) { b["attributes"]["purchased"] = "pack"; })},
        {"not cash", with(good, [](Json& b) { b["attributes"]["purchase_mode"] = "coins"; })},
        {"no signature", with(good, [](Json& b) { b.erase("signature"); })},
        {"record as text", with(good, [](Json& b) { b["data"] = platform::DumpJson(b["data"]); })},
    };
    const int coins = Score()["coins"];
    for (const auto& c : cases) {
        Sent sent = Deliver(c.body);
        EXPECT_EQ(sent.Status(), 400) << c.name << ": " << sent.body;
    }
    EXPECT_EQ(Score()["coins"].get<int>(), coins);
    Request truncated;
    truncated.method = "POST";
    truncated.path = "/iap/purchase";
    truncated.body = "{\"data\":";
    truncated.token = kDemoToken;
    Sent unreadable = Send(truncated);
    EXPECT_EQ(unreadable.Status(), 400);
    // The good one still goes through afterwards: a refusal used up nothing.
    EXPECT_EQ(Deliver(good).Status(), 200);
}

// A VIP-only item is delivered only to a user whose VIP time runs, whatever the
// app showed; the refusal credits nothing.
TEST_F(PurchaseDeliveryTest, AVipOnlyItemIsRefusedWithoutVipTime) {
    const Json body = Body("com.qorv.box.club", "bx_club_cash", "box", "GPA.vip-guest");
    const int packs = Score(kGuestToken)["packs"];
    Sent refused = Deliver(body, kGuestToken);
    EXPECT_EQ(refused.Status(), 400) << refused.body;
    EXPECT_EQ(Score(kGuestToken)["packs"].get<int>(), packs);
    Sent delivered = Deliver(Body("com.qorv.box.club", "bx_club_cash", "box", "GPA.vip-demo"));
    ASSERT_EQ(delivered.Status(), 200) << delivered.body;
    EXPECT_EQ(delivered.json["data"]["pack_info"].size(), 3u);
}

TEST_F(PurchaseDeliveryTest, TheCatalogueSellsUnderTheStoreIdsTheBillingIsGiven) {
    Sent bundles = Get("/catalog/v3/appBundle", kDemoToken);
    ASSERT_EQ(bundles.Status(), 200) << bundles.body;
    std::vector<std::string> ids;
    for (const Json& b : bundles.json["data"])
        if (!b["app_bundle"].get<std::string>().empty()) ids.push_back(b["app_bundle"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"com.qorv.coins.small", "com.qorv.coins.medium", "com.qorv.coins.large",
                                             "com.qorv.vip.week", "com.qorv.deal.starter", "com.qorv.pack.legends",
                                             "com.qorv.box.stadium", "com.qorv.box.club"}));
}

}  // namespace
}  // namespace backendtest
