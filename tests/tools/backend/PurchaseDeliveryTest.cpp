/*
 * Drives purchase delivery through the backend's HTTP endpoints: a test charges a product,
 * rebuilds the receipt into the body the app would send, posts it to /iap/purchase and compares
 * the buyer's holdings before and after. The charge leaves a payment in the server's state, and
 * the delivery needs it, so both must reach the same server or the same state directory. Some
 * tests edit that state directly between the two steps to set up a refusal or a changed catalogue.
 * Two others deliver nothing and check the sale catalogue against a fixed list and against the
 * store records.
 */
#include "BackendFixture.h"

#include <algorithm>
#include <map>

#include "model/store/PurchaseRecords.h"
#include "platform/crypto/Hmac.h"
#include "tools/backend/ReceiptSignature.h"

namespace backendtest {
namespace {

using platform::Json;

class PurchaseDeliveryTest : public BackendFixture {
protected:
    // The store's receipt for one charge of the product: its record and signature.
    struct Receipt {
        // Kept parsed, yet the signature covers its text as DumpJson writes it, so changing a
        // field here makes the signature stop matching.
        Json record;
        std::string signature;
    };
    // The receipt is JSON text nested three deep: the reply holds the receipt as a string, its
    // Payload is a string, and that one's json field is the signed record. On failure the result
    // is an empty Receipt with a recorded expectation, since a fatal ASSERT cannot be used in a
    // function that returns a value.
    Receipt Charge(const std::string& product) {
        Sent sent = PostJson("/payments/charge", {{"productId", product}}, "", Set::Headerless);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        Receipt r;
        Json receipt, payload;
        // The status is tested first so that an error reply, which has no receipt string to read,
        // stops here instead of throwing in get.
        if (sent.Status() != 200 || !platform::ParseJson(sent.json["data"]["receipt"].get<std::string>(), receipt) ||
            !platform::ParseJson(receipt["Payload"].get<std::string>(), payload) ||
            !platform::ParseJson(payload["json"].get<std::string>(), r.record))
            return r;
        EXPECT_EQ(receipt["TransactionID"], sent.json["data"]["transactionId"]);
        r.signature = payload["signature"];
        return r;
    }
    // The delivery body the app builds from a receipt.
    static Json Body(const Receipt& r, const std::string& item, const std::string& type) {
        // Item and type are passed in separately from the receipt, so a test can pair a receipt
        // with an item or kind it was not charged for.
        return {{"data", r.record},
                {"signature", r.signature},
                {"attributes",
                 {{"purchase_mode", "cash"}, {"item_id", item}, {"purchased", type}, {"refferal_enable", 1}}}};
    }
    // Charges anew on each call. To repeat a delivery, keep the returned body and post it again; a
    // second call would be a second purchase.
    Json Body(const std::string& product, const std::string& item, const std::string& type) {
        return Body(Charge(product), item, type);
    }
    Sent Deliver(const Json& body, const std::string& token = kDemoToken) { return PostJson("/iap/purchase", body, token); }
    Json Score(const std::string& token = kDemoToken) { return Get("/users/v2/user", token).json["data"]["score"]; }
    // Zero stands for no VIP entry. Callers therefore take the larger of this and the current time
    // before adding hours.
    int64_t VipEnd() {
        Json list = Get("/purchase/user_role", kDemoToken).json["data"];
        return list.empty() ? 0 : list[0]["exp_at"].get<int64_t>();
    }
    // Both parts matter: a body that cannot be parsed also gets a 400, but without the code.
    static bool ReceiptRefused(const Sent& sent) {
        return sent.Status() == 400 && sent.json.value("code", std::string()) == kReceiptRefusedCode;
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
    // The rows share one account and are not independent: VIP time from one row is still running
    // when the next is delivered, so coins and packs are compared as differences.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Json before = Score();
        // New time starts where the running window ends, or now if none runs. After the week row's
        // 168 hours, the legends pack's 24 start at that end, giving 192 hours in all, and the
        // box's 72 bring it to 264.
        const int64_t vipBefore = std::max<int64_t>(VipEnd(), now_.load());
        Sent sent = Deliver(Body(c.product, c.item, c.type));
        ASSERT_EQ(sent.Status(), 200) << sent.body;
        EXPECT_EQ(sent.json["timestamp"].is_string(), c.textStamp);
        const Json after = Score();
        EXPECT_EQ(after["coins"].get<int>() - before["coins"].get<int>(), c.coins);
        EXPECT_EQ(after["packs"].get<int>() - before["packs"].get<int>(), c.packs);
        const Json& data = sent.json["data"];
        if (c.vipHours > 0) {
            EXPECT_EQ(VipEnd(), vipBefore + c.vipHours * 3600);
            EXPECT_EQ(data["user_info"]["exp_at"], VipEnd());
            EXPECT_EQ(data["user_info"]["start_at"], vipBefore) << "the window this purchase added";
            EXPECT_EQ(data["user_info"]["exp_at"].get<int64_t>() - data["user_info"]["start_at"].get<int64_t>(),
                      c.vipHours * 3600);
        }
        // The reply's shape depends on the kind: pack_info is one object for a pack but an array
        // with an entry per pack for a box, and the other kinds carry purchase_type instead.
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
    const Json body = Body("com.qorv.coins.small", "cb_small", "coins");
    const int coins = Score()["coins"];
    Sent first = Deliver(body);
    ASSERT_EQ(first.Status(), 200) << first.body;
    // The three retries post the identical body, so with the first delivery it arrives four times
    // and the balance must still rise by 1000, not 4000.
    for (int again = 0; again < 3; ++again) {
        Sent retry = Deliver(body);
        ASSERT_EQ(retry.Status(), 200) << retry.body;
        EXPECT_EQ(retry.json["data"], first.json["data"]);
    }
    EXPECT_EQ(Score()["coins"].get<int>(), coins + 1000);
    // Another account cannot take the same purchase.
    Sent other = Deliver(body, kGuestToken);
    EXPECT_TRUE(ReceiptRefused(other)) << other.body;
}

TEST_F(PurchaseDeliveryTest, TheDeliveredPurchaseIsRememberedAcrossARestart) {
    const std::string state = (tempDir_ / "state").string();
    StartServer(state);
    const Json body = Body("com.qorv.pack.legends", "pack_legends", "pack");
    Sent first = Deliver(body);
    ASSERT_EQ(first.Status(), 200) << first.body;
    // Read after the first delivery, so the final comparison fails if the repeated one adds even
    // one pack.
    const int packs = Score()["packs"];
    // Starting again on the same directory leaves what was saved there as the sole link between
    // the two deliveries.
    StartServer(state);
    Sent again = Deliver(body);
    ASSERT_EQ(again.Status(), 200) << again.body;
    EXPECT_EQ(again.json["data"]["pack_ids"], first.json["data"]["pack_ids"]);
    EXPECT_EQ(Score()["packs"].get<int>(), packs);
}

// Only a receipt that is not good in itself is refused, with the code that
// lets the app confirm it to the billing; nothing is credited.
TEST_F(PurchaseDeliveryTest, ReceiptsThatDoNotCheckOutAreRefusedWithTheReceiptCodeAndCreditNothing) {
    // Takes the body by value, so each change lands in a copy and goodBody stays intact for the
    // delivery at the end.
    auto with = [](Json body, const std::function<void(Json&)>& change) {
        change(body);
        return body;
    };
    const Receipt good = Charge("com.qorv.coins.small");
    const Json goodBody = Body(good, "cb_small", "coins");
    Receipt forged = good;
    forged.signature = backend::ReceiptSigner::Generate()->Sign(platform::DumpJson(good.record));
    // Has its own charge because its payment is erased below; erasing the good receipt's payment
    // would make the closing delivery fail.
    Receipt unpaid = Charge("com.qorv.coins.small");
    server_->WithState([&](backend::BackendState& state) {
        state.payments.erase(unpaid.record["purchaseToken"].get<std::string>());
    });
    const struct {
        const char* name;
        Json body;
    } cases[] = {
        {"signed with another key", Body(forged, "cb_small", "coins")},
        {"signed with the key the app once shipped",
         with(goodBody, [](Json& b) {
             // The digest is taken over the very data being sent, so this row differs from the
             // good body in its signature alone.
             b["signature"] = platform::Hmac::Sha256Hex("qorv-local-billing-sandbox-key", platform::DumpJson(b["data"]));
         })},
        {"record changed after signing", with(goodBody, [](Json& b) { b["data"]["productId"] = "com.qorv.coins.large"; })},
        {"no payment behind it", Body(unpaid, "cb_small", "coins")},
        {"another product than the item's", Body(Charge("com.qorv.coins.large"), "cb_small", "coins")},
        {"item sold for coins only", Body(Charge("com.qorv.coins.small"), "pack_gold", "pack")},
        {"no signature", with(goodBody, [](Json& b) { b.erase("signature"); })},
        {"record as text", with(goodBody, [](Json& b) { b["data"] = platform::DumpJson(b["data"]); })},
    };
    // Taken after the table is built, since building it makes further charges. One comparison
    // after the loop covers all the rows: a credit from any of them would show.
    const Holdings before = HoldingsOf(kDemoUserId);
    for (const auto& c : cases) {
        Sent sent = Deliver(c.body);
        EXPECT_TRUE(ReceiptRefused(sent)) << c.name << ": " << sent.body;
    }
    EXPECT_EQ(HoldingsOf(kDemoUserId), before);
    // Sent as a raw request because PostJson takes a Json value and could not produce a body that
    // breaks off midway.
    Request truncated;
    truncated.method = "POST";
    truncated.path = "/iap/purchase";
    truncated.body = "{\"data\":";
    truncated.token = kDemoToken;
    Sent unreadable = Send(truncated);
    EXPECT_EQ(unreadable.Status(), 400);
    EXPECT_FALSE(unreadable.json.contains("code")) << "nothing said about a receipt never read";
    // The good one still goes through afterwards: a refusal used up nothing.
    EXPECT_EQ(Deliver(goodBody).Status(), 200);
    EXPECT_EQ(HoldingsOf(kDemoUserId).coins, before.coins + 1000);
}

// A paid receipt is delivered whatever the catalogue and the buyer's VIP time
// say by the time it arrives: the money is spent.
TEST_F(PurchaseDeliveryTest, APaidReceiptIsDeliveredWhateverTheCatalogueOrVipStateSays) {
    // Rebuilds the list without the item. An entry that has no item_id reads as empty text and is
    // kept.
    auto withdrawn = [](backend::BackendState& state, const std::string& item) {
        Json kept = Json::array();
        for (const Json& entry : state.iapBundles)
            if (entry.value("item_id", std::string()) != item) kept.push_back(entry);
        state.iapBundles = kept;
    };
    struct Case {
        const char* name;
        const char* product;
        const char* item;
        const char* type;
        std::function<void(backend::BackendState&)> change;  // after the charge, before the delivery
        int64_t coins;
        size_t packs;
    };
    // The last row claims a pack but expects 1000 coins and no packs: what is credited follows the
    // item, not the kind named in the body.
    const Case cases[] = {
        {"VIP-only item, VIP lapsed", "com.qorv.box.club", "bx_club_cash", "box", {}, 0, 3},
        {"item no longer on sale", "com.qorv.coins.small", "cb_small", "coins",
         [&](backend::BackendState& s) { withdrawn(s, "cb_small"); }, 1000, 0},
        {"item named under another kind", "com.qorv.coins.small", "cb_small", "pack", {}, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer();
        // The charge comes before the change, so the item is still on sale when it is paid for and
        // withdrawn by the time the receipt arrives.
        const Json body = Body(c.product, c.item, c.type);
        if (c.change) server_->WithState(c.change);
        const Holdings before = HoldingsOf(kGuestUserId);
        ASSERT_LE(before.vipEnd, now_.load()) << "the buyer has no VIP time";
        Sent sent = Deliver(body, kGuestToken);
        ASSERT_EQ(sent.Status(), 200) << sent.body;
        const Holdings after = HoldingsOf(kGuestUserId);
        EXPECT_EQ(after.coins, before.coins + c.coins);
        EXPECT_EQ(after.unopenedPacks, before.unopenedPacks + c.packs);
        EXPECT_EQ(after.packsScore, before.packsScore + static_cast<int64_t>(c.packs));
        EXPECT_EQ(after.copies, before.copies) << "the cards stay sealed in the packs";
        EXPECT_EQ(after.claims, before.claims);
    }
}

TEST_F(PurchaseDeliveryTest, TheCatalogueSellsUnderTheStoreIdsTheBillingIsGiven) {
    Sent bundles = Get("/catalog/v3/appBundle", kDemoToken);
    ASSERT_EQ(bundles.Status(), 200) << bundles.body;
    std::vector<std::string> ids;
    for (const Json& b : bundles.json["data"])
        if (!b["app_bundle"].get<std::string>().empty()) ids.push_back(b["app_bundle"]);
    // Compared as a vector, so the order counts too: adding, removing or moving a catalogue entry
    // that has a store id means updating this list.
    EXPECT_EQ(ids, (std::vector<std::string>{"com.qorv.coins.small", "com.qorv.coins.medium", "com.qorv.coins.large",
                                             "com.qorv.vip.week", "com.qorv.deal.starter", "com.qorv.pack.legends",
                                             "com.qorv.box.stadium", "com.qorv.box.club", "com.qorv.pack.premium", "com.qorv.battle.gold",
                                             "com.qorv.contest.entry"}));
}

// Each store record sold for money names an item and a store product that the
// billing catalogue sells together, so that its receipt can be delivered.
TEST_F(PurchaseDeliveryTest, EveryRealMoneyStoreRecordIsACataloguePair) {
    std::map<std::string, std::string> sells;  // item id -> store product
    const Sent bundles = Get("/catalog/v3/appBundle", kDemoToken);
    for (const Json& b : bundles.json["data"])
        if (!b["app_bundle"].get<std::string>().empty()) sells[b["item_id"].get<std::string>()] = b["app_bundle"];
    size_t checked = 0;
    server_->WithState([&](backend::BackendState& state) {
        for (const char* list : {"packs", "boxes", "coinBundles"})
            for (const Json& record : state.store[list]) {
                const Json& type = record["price_typ"];
                // The price type may be a number or text, and get<int> would throw on text, hence
                // the two readings. Records with a value other than 2 are skipped.
                if ((type.is_number() ? type.get<int>() : std::stoi(type.get<std::string>())) != 2) continue;
                ++checked;
                const std::string id = record["_id"];
                EXPECT_EQ(sells.count(id), 1u) << list << " " << id << " is not in the billing catalogue";
                // The expectation above does not stop the test, and indexing a missing id would
                // insert an empty product, so the comparison is guarded.
                if (sells.count(id)) {
                    EXPECT_EQ(sells[id], record["app_bndle_id"].get<std::string>()) << list << " " << id;
                }
            }
    });
    // Without this floor the test would pass with nothing checked if the lists were empty or no
    // record matched.
    EXPECT_GE(checked, 5u);
}

}  // namespace
}  // namespace backendtest

namespace backendtest {
namespace {

// A paid battle pack becomes one battle pack of its kind, once per receipt,
// with its VIP time, and no card pack.
TEST_F(PurchaseDeliveryTest, APaidBattlePackIsOneBattlePackOnceWithItsVipTime) {
    const Json cardPacks = Get("/purchase/v2/user/packs?t=0&l=100", kDemoToken).json["count"];
    const int64_t vipBefore = std::max<int64_t>(VipEnd(), kStart);
    const Json body = Body("com.qorv.battle.gold", "iap_bp_gold", "battle_pack");
    Sent first = Deliver(body);
    ASSERT_EQ(first.Status(), 200) << first.body;
    ASSERT_TRUE(first.json["timestamp"].is_string());
    // Refers into the first reply, which must stay alive because the repeated delivery is compared
    // with it below.
    const Json& info = first.json["data"]["pack_info"];
    // The item sold and the pack made have different ids: iap_bp_gold is bought, bp_gold is what
    // the buyer gets.
    EXPECT_EQ(info["pmId"], "bp_gold");
    EXPECT_FALSE(info["pId"].get<std::string>().empty());
    EXPECT_EQ(VipEnd(), vipBefore + 72 * 3600) << "the window is added where the running one ends";

    Sent again = Deliver(body);
    ASSERT_EQ(again.Status(), 200);
    EXPECT_EQ(again.json["data"]["pack_info"]["pId"], info["pId"]) << "the same answer, nothing made twice";
    // Counted after both deliveries, so a total of 1 shows that the second made no further battle
    // pack.
    Sent inventory = Get("/packwar/inventory?t=0&l=100&type=2", kDemoToken);
    EXPECT_EQ(inventory.json["count"], 1);
    EXPECT_EQ(Get("/purchase/v2/user/packs?t=0&l=100", kDemoToken).json["count"], cardPacks);
}

}  // namespace
}  // namespace backendtest
