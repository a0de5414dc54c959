/*
 * Tests a purchase from the tap to the store's confirmation: the store reports a payment, the app
 * sends the receipt to the backend, and the caller and the store are told how it ended. Failure
 * cases cover purchases that end before payment. The rest follow paid ones through refusals, lost
 * networks, lost sessions and restarts, and check the central rule: a purchase is confirmed only
 * after a delivery or a refused receipt, and otherwise stays pending for a later start. Results
 * are read from the callback, the alert queue, the backend's requests and the sandbox's
 * unconfirmed list.
 */
#include "PurchaseFixture.h"

#include "app/alerts/AlertView.h"
#include "app/root/DataHandler.h"
#include "engine/ui/Text.h"

namespace {
using Reason = platform::PurchaseFailureReason;

// Gives the keys in the object's own order, so that comparing two lists also checks the order in
// which a body was built.
std::vector<std::string> KeysOf(const platform::Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}
}  // namespace

// ---- failures before anything is paid ----

struct FailureCase {
    const char* name;
    std::function<void(platform::BillingSandbox&)> prepare;  // before the app starts
    const char* product;
    std::optional<Reason> billing;  // how the store ends the purchase
    const char* first;
    const char* second;
    const char* alert;  // the purchase alert's text; null: none
    bool reachesStore;
};

class PurchaseFailureTest : public PurchaseTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PurchaseFailureTest, CallsBackWithItsTextAndAlert) {
    const FailureCase& c = GetParam();
    if (c.prepare) {
        // A billing that never starts: the app still reaches home.
        ASSERT_FALSE(Start(c.prepare));
        // Start gave up waiting for billing, but the object must exist, since it still has to
        // answer the purchase below.
        ASSERT_NE(Purchase::Instance(), nullptr);
    } else {
        ASSERT_TRUE(Start());
    }
    // Queued before buying, because the sandbox takes the outcome when the purchase reaches it;
    // cases that never get that far leave it empty.
    if (c.billing) Billing().QueueOutcome(Outcome::Fail(*c.billing));
    Captured got = Bought(c.product, "item-1");
    // Bought returns at the first answer; the extra frames let a second answer or a late alert
    // show before the counts are checked.
    Settle(0.2);
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.success);
    EXPECT_EQ(got.first, c.first);
    EXPECT_EQ(got.second, c.second);
    auto alert = AlertTitled(Purchase::kAlertTitle);
    if (c.alert) {
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->description, c.alert);
        EXPECT_EQ(alert->buttonTitles, std::vector<std::string>{"OK"});
        EXPECT_EQ(alert->path, "Prefabs/Alerts/StoreAlertView");
        EXPECT_EQ(alert->alertType, AlertType::Information);
    } else {
        EXPECT_EQ(alert, nullptr);
    }
    EXPECT_EQ(Billing().Log().Count("InitiatePurchase"), c.reachesStore ? 1u : 0u);
    EXPECT_EQ(Deliveries(), 0u);
    EXPECT_FALSE(Store().IsPurchasing()) << "the next purchase may start";
}

// The texts are compared exactly, and the endings of the cancelled text tell the paths apart: two
// dots for a product missing from the catalogue, three for billing that is not ready, none after a
// failure the store reports. In the first two cases the callback's second string equals the alert
// text; in the others both strings are the name of the reason.
const FailureCase kFailures[] = {
    {"NotInTheCatalogue", {}, "com.qorv.unknown", {}, "Unknown", "Your Purchase was cancelled. Please Try Again..",
     "Your Purchase was cancelled. Please Try Again..", false},
    {"BillingNotInitialized",
     [](platform::BillingSandbox& b) { b.FailInitialization(platform::BillingInitFailure::PurchasingUnavailable); },
     PurchaseTest::kCoins, {}, "Unknown", "Your Purchase was cancelled. Please Try Again...",
     "Your Purchase was cancelled. Please Try Again...", false},
    {"PurchasingUnavailable", {}, PurchaseTest::kCoins, Reason::PurchasingUnavailable, "PurchasingUnavailable",
     "PurchasingUnavailable", "Your Purchase was cancelled. Please Try Again", true},
    {"ExistingPurchasePending", {}, PurchaseTest::kCoins, Reason::ExistingPurchasePending, "ExistingPurchasePending",
     "ExistingPurchasePending", "Oops! Looks like your purchase didn't go through. Please try again.", true},
    {"ProductUnavailable", {}, PurchaseTest::kCoins, Reason::ProductUnavailable, "ProductUnavailable",
     "ProductUnavailable", "Your Purchase was cancelled. Please Try Again", true},
    {"SignatureInvalid", {}, PurchaseTest::kCoins, Reason::SignatureInvalid, "SignatureInvalid", "SignatureInvalid",
     "Your Purchase was cancelled. Please Try Again", true},
    {"UserCancelled", {}, PurchaseTest::kCoins, Reason::UserCancelled, "UserCancelled", "UserCancelled",
     "Your Purchase was cancelled. Please Try Again", true},
    {"PaymentDeclined", {}, PurchaseTest::kCoins, Reason::PaymentDeclined, "PaymentDeclined", "PaymentDeclined",
     "Oops! Looks like your payment got declined. Please try again.", true},
    {"Unknown", {}, PurchaseTest::kCoins, Reason::Unknown, "Unknown", "Unknown",
     "Your Purchase was cancelled. Please Try Again", true},
    // Nothing of this product is pending: nothing to deliver again, and no alert.
    {"DuplicateWithNothingPending", {}, PurchaseTest::kCoins, Reason::DuplicateTransaction, "DuplicateTransaction",
     "DuplicateTransaction", nullptr, true},
};
// GoogleTest builds test names from these, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the delivery ----

TEST_F(PurchaseTest, DeliveryBodyHoldsTheStoreRecordSignatureAndAttributesInOrder) {
    ASSERT_TRUE(Start());
    Captured got = Bought(kDeal, "deal-77");
    ASSERT_TRUE(got.success);
    const test::FakeRequest request = backend.LastTo("POST", kDelivery);
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(request, EHeaderType::Generic));
    Json body;
    ASSERT_TRUE(platform::ParseJson(request.body, body));
    EXPECT_EQ(KeysOf(body), (std::vector<std::string>{"data", "signature", "attributes"}));
    ASSERT_TRUE(body["data"].is_object()) << "the purchase record goes as an object, not as text";
    EXPECT_EQ(body["data"]["productId"], kDeal);
    EXPECT_EQ(body["signature"], "unchecked") << "the store's signature, relayed as it came";
    EXPECT_EQ(KeysOf(body["attributes"]),
              (std::vector<std::string>{"purchase_mode", "item_id", "purchased", "refferal_enable", "deal_type"}));
    EXPECT_EQ(body["attributes"],
              (Json{{"purchase_mode", "cash"}, {"item_id", "deal-77"}, {"purchased", "deal"}, {"refferal_enable", 1},
                    {"deal_type", 1}}))
        << "a deal bought at home";
}

// DeliveryBody is called without an app, so the screen's part comes in as the optional number. It
// shows up as deal_type only for a deal with a number: deal with 2 gives 2, while deal with none
// and coins with 2 leave the key out. A contest also changes purchased to contest_inapp_purchase,
// where the other types pass through as they are.
TEST(PurchaseDeliveryBody, AttributesByProductTypeAndScreen) {
    struct Case {
        const char* type;
        std::optional<int> dealType;
        platform::Json attributes;
    };
    using Json = platform::Json;
    const Case cases[] = {
        {"deal", 1, {{"purchase_mode", "cash"}, {"item_id", "i"}, {"purchased", "deal"}, {"refferal_enable", 1}, {"deal_type", 1}}},
        {"deal", 2, {{"purchase_mode", "cash"}, {"item_id", "i"}, {"purchased", "deal"}, {"refferal_enable", 1}, {"deal_type", 2}}},
        {"deal", std::nullopt, {{"purchase_mode", "cash"}, {"item_id", "i"}, {"purchased", "deal"}, {"refferal_enable", 1}}},
        {"coins", 2, {{"purchase_mode", "cash"}, {"item_id", "i"}, {"purchased", "coins"}, {"refferal_enable", 1}}},
        {"contest", 1,
         {{"purchase_mode", "cash"}, {"item_id", "i"}, {"purchased", "contest_inapp_purchase"}, {"refferal_enable", 1}}},
    };
    for (const Case& c : cases) {
        Json body = Purchase::DeliveryBody(Json{{"orderId", "o"}}, "sig", {"p", "i", c.type}, c.dealType);
        // Text is compared so that a changed key order fails too.
        EXPECT_EQ(platform::DumpJson(body["attributes"]), platform::DumpJson(c.attributes)) << c.type;
    }
}

TEST_F(PurchaseTest, ContestPurchaseGoesToTheSeasonsInAppPayment) {
    // The item id passed to the purchase becomes the season in the route. season-9 differs from
    // the catalogue's season_item, so a route built from the catalogue would miss this reply.
    backend.On("PUT", "/contests/season/season-9/iap", FakeReply::Ok("joined"));
    ASSERT_TRUE(Start());
    Captured got = Bought(kContest, "season-9");
    EXPECT_TRUE(got.success);
    EXPECT_EQ(got.first, "Success");
    EXPECT_EQ(got.second, "");
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.LastTo("PUT", "/contests/season/season-9/iap").body, body));
    EXPECT_EQ(body["attributes"]["purchased"], "contest_inapp_purchase");
    EXPECT_EQ(body["attributes"]["item_id"], "season-9");
    EXPECT_EQ(Deliveries(), 0u);
    // An empty list means that the store was told the purchase is done, so no later start has it
    // to deliver.
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty());
}

TEST_F(PurchaseTest, DeliveredGivesTheWholeReplyAndARefusalGivesFailedWithoutAnAlertOfItsOwn) {
    ASSERT_TRUE(Start());
    Captured got = Bought(kCoins, "cb_small");
    ASSERT_TRUE(got.success);
    Json reply;
    ASSERT_TRUE(platform::ParseJson(got.first, reply));
    EXPECT_EQ(reply["data"]["purchase_type"], "coins");
    EXPECT_EQ(got.second, "");

    backend.On("POST", kDelivery, ReceiptRefusal());
    got = Bought(kCoins, "cb_small");
    EXPECT_FALSE(got.success);
    EXPECT_EQ(got.first, "Failed");
    EXPECT_EQ(got.second, "Failed");
    Settle(0.2);
    EXPECT_EQ(AlertTitled(Purchase::kAlertTitle), nullptr) << "the backend client's own alert tells of the refusal";
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty()) << "a refused receipt is confirmed";
}

TEST_F(PurchaseTest, OfflineAfterPaymentWaitsOnTheNetworkAlertAndDeliversOnceWhenBack) {
    ASSERT_TRUE(Start());
    // The network goes down after Start and before the purchase, so the payment succeeds and only
    // the delivery is held up.
    platform::Services::Sandbox().connectivity.SetReachability(platform::NetworkReachability::NotReachable);
    Captured got;
    Buy(kCoins, "cb_small", got);
    ASSERT_TRUE(Await([&] { return AlertTitled(Purchase::kNetworkTitle) != nullptr; }));
    auto alert = AlertTitled(Purchase::kNetworkTitle);
    EXPECT_EQ(alert->description, Purchase::kNetworkText);
    EXPECT_EQ(alert->buttonTitles, std::vector<std::string>{"OK"});
    EXPECT_EQ(alert->path, "Prefabs/Alerts/AlertView");
    Settle(0.3);
    EXPECT_EQ(got.calls, 0) << "nobody is told anything while the network is gone";
    EXPECT_EQ(Deliveries(), 0u);

    platform::Services::Sandbox().connectivity.SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    const std::string ok = PathOf("AlertView(Clone)") + "/Panel/RightButton";
    // The alert can be queued before its button takes taps, so the test waits for the button
    // itself.
    ASSERT_TRUE(Await([&] { return Ui().IsTappable(ok); })) << ok;
    ASSERT_TRUE(Ui().Tap(ok));
    ASSERT_TRUE(Await([&] { return got.calls > 0; }));
    // Time for a second delivery or answer, which the exact counts below would catch.
    Settle(0.3);
    EXPECT_TRUE(got.success);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(Deliveries(), 1u);
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty());
}

// ---- money is never lost ----

struct MoneyCase {
    const char* name;
    std::optional<test::FakeReply> reply;  // the first delivery's answer; none: the session is gone
    bool confirmed;  // billing told the purchase is done after the first answer
    // What the caller is told, which is separate from confirmed: a refused receipt is a failure
    // for the caller and still finished for the store.
    bool success;
    bool contest = false;  // bought as a contest entry, delivered on the season's route
};

class PurchaseMoneyTest : public PurchaseTest, public ::testing::WithParamInterface<MoneyCase> {};

// The first run's delivery gets the case's answer; a purchase not confirmed
// then is delivered once at the next start.
TEST_P(PurchaseMoneyTest, ConfirmsOnlyADeliveryOrARefusedReceiptAndTheNextStartDeliversTheRest) {
    const MoneyCase& c = GetParam();
    const char* route = c.contest ? kSeasonDelivery : kDelivery;
    const char* method = c.contest ? "PUT" : "POST";
    backend.On("PUT", kSeasonDelivery, FakeReply::Ok("joined"));
    ASSERT_TRUE(Start());
    // Set after the defaults so that the case's answer wins. A case without an answer deletes the
    // token instead, so the purchase is paid with no session to deliver it.
    if (c.reply) backend.On(method, route, *c.reply);
    else ASSERT_TRUE(API::TokenFiles::DeleteToken());
    Captured got = c.contest ? Bought(kContest, "season_item") : Bought(kCoins, "cb_small");
    EXPECT_EQ(got.success, c.success);
    if (!c.success) {
        EXPECT_EQ(got.first, "Failed");
    }
    EXPECT_EQ(Billing().UnconfirmedPurchases().empty(), c.confirmed);
    auto deliveries = [&] { return backend.CountTo(method, route); };
    // Taken as a baseline because the first run need not have sent anything: with no session
    // nothing goes out, so the count has to rise from 0 to 1 after the restart.
    const size_t firstRun = deliveries();

    // The backend is well again, and so is the session; the app starts anew.
    backend.On("POST", kDelivery, FakeReply::Ok(Json{{"purchase_type", "coins"}}));
    backend.On("PUT", kSeasonDelivery, FakeReply::Ok("joined"));
    if (!API::TokenFiles::HasToken()) {
        API::TokenModel session;
        session.token = "tok";
        session.isLoggedIn = true;
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }
    // The same data folder brings back the store's pending purchases, while the backend object
    // keeps counting from the first run.
    ASSERT_TRUE(Start());
    if (c.confirmed) {
        Settle(0.5);
        EXPECT_EQ(deliveries(), firstRun) << "a confirmed purchase is not delivered again";
    } else {
        // Both conditions are needed: the request arrives first, and the store is told only after
        // the answer.
        ASSERT_TRUE(Await([&] { return deliveries() > firstRun && Billing().UnconfirmedPurchases().empty(); }));
        Settle(0.3);
        EXPECT_EQ(deliveries(), firstRun + 1) << "delivered once at the next start";
        Json body;
        ASSERT_TRUE(platform::ParseJson(backend.LastTo(method, route).body, body));
        // No tap happens in this run, so the item id must come from what was kept or from the
        // catalogue.
        EXPECT_EQ(body["attributes"]["item_id"], c.contest ? "season_item" : "cb_small");
    }
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty());
}

// Only two kinds of answer finish a purchase: a readable success and the refusal of the receipt
// itself. A 400 for another reason, a 5xx, a lost session or a cut-off body leaves it pending. A
// contest reply with status 200 but only a message counts as declined, so it stays pending too.
const MoneyCase kMoney[] = {
    {"BackendDown", test::FakeReply::Dropped(), false, false},
    {"ServerError", test::FakeReply::Status(500, "Oops"), false, false},
    {"BadGateway", test::FakeReply::Raw(502, "<html>bad gateway</html>", "text/html"), false, false},
    {"UnreadableReply", test::FakeReply::Raw(200, "{\"status\":"), false, false},
    {"SessionLost", test::FakeReply::Status(401, "Log in again"), false, false},
    {"NoSession", std::nullopt, false, false},
    {"RefusedForAnotherReason", test::FakeReply::Status(400, "This item is for VIP members."), false, false},
    {"ReceiptRefused", PurchaseTest::ReceiptRefusal(), true, false},
    {"Delivered", test::FakeReply::Ok(platform::Json{{"purchase_type", "coins"}}), true, true},
    {"ContestDeclinedWithAMessage", test::FakeReply::Raw(200, R"({"status":200,"message":"Closed"})"), false, false, true},
    {"ContestRefusedForAnotherReason", test::FakeReply::Status(400, "Full"), false, false, true},
    {"ContestReceiptRefused", PurchaseTest::ReceiptRefusal(), true, false, true},
    {"ContestDelivered", test::FakeReply::Ok("joined"), true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseMoneyTest, ::testing::ValuesIn(kMoney),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, AKillBetweenPaymentAndTheBackendsAnswerIsDeliveredOnceAtRestart) {
    backend.On("POST", kDelivery, FakeReply::Silent(30));
    ASSERT_TRUE(Start());
    Captured got;
    Buy(kCoins, "cb_small", got);
    // Waits for the request to arrive, so the kill falls after the send and before any answer.
    ASSERT_TRUE(Await([&] { return Deliveries() == 1; }));
    EXPECT_EQ(got.calls, 0);
    // The app dies here: the store knows it was paid, nobody confirmed it.
    backend.On("POST", kDelivery, FakeReply::Ok(Json{{"purchase_type", "coins"}}));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([&] { return Billing().UnconfirmedPurchases().empty(); }));
    Settle(0.3);
    // The backend can see one order twice, here two sends for a single confirmation, so a repeated
    // delivery is a normal case for it.
    EXPECT_EQ(Deliveries(), 2u) << "the first send, and one delivery after the restart";
    EXPECT_EQ(Billing().Log().Count("ConfirmPendingPurchase"), 1u);
}

// The season goes with the pending purchase: reported again after a restart, a
// contest entry is delivered to the season it was bought for, not to the
// catalogue's item, and confirmed once.
TEST_F(PurchaseTest, AContestPurchaseReportedAgainAfterARestartGoesToItsOwnSeason) {
    // season-9 is not in the catalogue, whose contest item is season_item; the count of 0 for that
    // route below shows that the restart did not fall back to it.
    const std::string season = "/contests/season/season-9/iap";
    backend.On("PUT", season, FakeReply::Silent(30));
    ASSERT_TRUE(Start());
    Captured got;
    Buy(kContest, "season-9", got);
    ASSERT_TRUE(Await([&] { return backend.CountTo("PUT", season) == 1; }));
    // The app dies here: the store knows it was paid, nobody confirmed it.
    backend.On("PUT", season, FakeReply::Ok("joined"));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([&] { return Billing().UnconfirmedPurchases().empty(); }));
    Settle(0.3);
    EXPECT_EQ(backend.CountTo("PUT", season), 2u);
    EXPECT_EQ(backend.CountTo("PUT", "/contests/season/season_item/iap"), 0u);
    EXPECT_EQ(Billing().Log().Count("ConfirmPendingPurchase"), 1u);
}

TEST_F(PurchaseTest, ASecondPurchaseWhileOneIsUnderWayIsRefused) {
    ASSERT_TRUE(Start());
    // Holds the first purchase open until CompletePending, so the second one surely overlaps it.
    Billing().QueueOutcome(Outcome::StayPending());
    Captured first, second;
    Buy(kCoins, "cb_small", first);
    Buy(kPack, "pack_legends", second);
    // Checked without waiting: the refusal comes from inside the PurchaseProduct call, and the
    // store is not asked a second time.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.success);
    EXPECT_EQ(second.first, Purchase::kInProgress);
    EXPECT_EQ(Billing().Log().Count("InitiatePurchase"), 1u);
    Settle(0.1);
    Billing().CompletePending(kCoins);
    ASSERT_TRUE(Await([&] { return first.calls > 0; }));
    EXPECT_TRUE(first.success) << "the first purchase goes on unharmed";
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.LastTo("POST", kDelivery).body, body));
    EXPECT_EQ(body["attributes"]["item_id"], "cb_small");
}

TEST_F(PurchaseTest, AnEarlierRunsPurchaseIsDeliveredWithItsOwnCatalogueEntry) {
    // The order is put in the store before the app loads, so no tap supplies an item id; it is
    // looked up by product, and the pack's product leads to pack_legends.
    ASSERT_TRUE(Start([](platform::BillingSandbox& b) { b.AddUnfinishedPurchase(kPack); }));
    ASSERT_TRUE(Await([&] { return Deliveries() == 1 && Billing().UnconfirmedPurchases().empty(); }));
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.LastTo("POST", kDelivery).body, body));
    EXPECT_EQ(body["data"]["productId"], kPack);
    EXPECT_EQ(body["attributes"]["item_id"], "pack_legends");
    EXPECT_EQ(body["attributes"]["purchased"], "pack");
    EXPECT_FALSE(body["attributes"].contains("deal_type"));
}

TEST_F(PurchaseTest, AnEarlierRunsDeliveryReachesTheScreensThroughAFreshUserRecordAndVipTime) {
    ASSERT_TRUE(Start());
    // Reaching home may already have asked for this, so the test looks for an increase rather than
    // a fixed count.
    const size_t vipAsked = backend.CountTo("GET", "/inventory/user_role");
    // The backend credits the old order: the next user record carries the coins.
    backend.On("GET", "/users/v2/user", FakeReply::Ok(Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"},
                                                          {"on_boarding", 1}, {"score", {{"coins", 1250}}}}));
    // A start value that no real coin total gives, so the wait below ends only on an announcement.
    int32_t announced = -1;
    auto sub = GameManager::GetInstance()->dataHandler->OnScoreUpdate.Add([&](ScoreType kind, int32_t value, bool) {
        if (kind == ScoreType::Coins) announced = value;
    });
    // The store reports an order nobody on this screen waits for.
    Billing().QueueOutcome(Outcome::Succeed());
    // Goes to the sandbox directly and not through PurchaseProduct, so there is no callback; the
    // new coins reach the screens by the reloaded user record.
    Billing().InitiatePurchase(kCoins);
    ASSERT_TRUE(Await([&] { return Deliveries() == 1; }));
    ASSERT_TRUE(Await([&] { return announced == 1250; }));
    EXPECT_EQ(GameManager::GetInstance()->dataHandler->userDataModel->score.coins, 1250);
    EXPECT_TRUE(Await([&] { return backend.CountTo("GET", "/inventory/user_role") > vipAsked; }));
}

TEST_F(PurchaseTest, APaidPurchaseWithNoSessionToDeliverWithAlertsAndStaysPending) {
    ASSERT_TRUE(Start());
    // The session ends between the tap and the store's report.
    API::TokenFiles::DeleteToken();
    // With no token nothing is sent, so the backend client has no refusal to show and the purchase
    // raises its own alert.
    Captured got = Bought(kCoins, "cb_small");
    EXPECT_FALSE(got.success);
    EXPECT_EQ(got.first, "Failed");
    auto alert = AlertTitled(Purchase::kAlertTitle);
    ASSERT_NE(alert, nullptr) << "the person paid and is told it did not go through";
    EXPECT_EQ(alert->description, Purchase::kNotThrough);
    EXPECT_EQ(Deliveries(), 0u);
    EXPECT_EQ(Billing().UnconfirmedPurchases().size(), 1u) << "kept for a later delivery";
}

TEST_F(PurchaseTest, AnotherProductReportedDuringAPurchaseIsDeliveredOnItsOwnAndTheCallerWaitsForHis) {
    ASSERT_TRUE(Start());
    // Outcomes are queued one per purchase: this one holds the coins open, and the one queued
    // later lets the pack succeed.
    Billing().QueueOutcome(Outcome::StayPending());
    Captured got;
    Buy(kCoins, "cb_small", got);
    Settle(0.1);
    // A purchase of another product comes in (another device, an old order).
    Billing().QueueOutcome(Outcome::Succeed());
    Billing().InitiatePurchase(kPack);
    ASSERT_TRUE(Await([&] { return Deliveries() == 1; }));
    Settle(0.2);
    // The pack's delivery must not be taken for the answer to the coins purchase.
    EXPECT_EQ(got.calls, 0);
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.LastTo("POST", kDelivery).body, body));
    EXPECT_EQ(body["attributes"]["item_id"], "pack_legends");
    Billing().CompletePending(kCoins);
    ASSERT_TRUE(Await([&] { return got.calls > 0; }));
    EXPECT_TRUE(got.success);
    EXPECT_EQ(Deliveries(), 2u);
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty());
}

TEST_F(PurchaseTest, AReceiptMissingAPartIsNeitherDeliveredNorConfirmed) {
    // Each receipt breaks at a different point: no Payload, a Payload without json, one without
    // signature, json that does not parse, and text that is not JSON at all. Payload is JSON kept
    // as a string, and json inside it is a string again, hence the layers of escapes.
    const char* receipts[] = {
        R"({"Store":"GooglePlay","TransactionID":"GPA.1"})",
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"signature\":\"s\"}"})",
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"o\\\"}\"}"})",
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"not json\",\"signature\":\"s\"}"})",
        "garbage",
    };
    ASSERT_TRUE(Start());
    size_t kept = 0;
    for (const char* receipt : receipts) {
        Billing().QueueReceipt(receipt);
        Captured got = Bought(kCoins, "cb_small");
        EXPECT_FALSE(got.success) << receipt;
        EXPECT_EQ(got.first, "Failed") << receipt;
        // Grows from 1 to 5 through the loop: each broken receipt keeps its own entry and does not
        // stop the next purchase from starting.
        EXPECT_EQ(Billing().UnconfirmedPurchases().size(), ++kept) << "kept for a later start: " << receipt;
    }
    auto alert = AlertTitled(Purchase::kAlertTitle);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->description, Purchase::kNotThrough);
    EXPECT_EQ(Deliveries(), 0u);
}

TEST_F(PurchaseTest, LocalizedPricesComeFromTheBilling) {
    ASSERT_TRUE(Start());
    auto product = Store().GetLocalizedProductData(kDeal);
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->localizedPriceString, "$0.99");
    EXPECT_FALSE(Store().GetLocalizedProductData("com.qorv.unknown").has_value());
    // SetUp lists five bundles, and the one with an empty store id is left out, which gives these
    // four.
    EXPECT_EQ(Billing().Log().Last("Initialize").args,
              (std::vector<std::string>{kCoins, kDeal, kPack, kContest}))
        << "every bundle with a store id, in catalogue order";
}
