// The box, coin-bundle and VIP cells of the store, each made from its
// registered prefab and worked by taps against a scripted backend.

#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/billing/Purchase.h"
#include "app/root/RootSvcFixture.h"
#include "app/vip/VIPManager.h"
#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "app/vip/VIPNotices.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "app/localization/LocalizationManager.h"
#include "store/Box.h"
#include "store/CoinsMovingAnimation.h"
#include "store/PackAnimationHelper.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StoreBoxItem.h"
#include "store/StoreCoinsItem.h"
#include "store/StoreTour.h"
#include "store/StoreVIPItem.h"
#include "support/AppJourney.h"
#include "support/TestReceipts.h"

namespace {

using platform::Json;
using test::FakeReply;

// Boxes and VIP items are bought for coins through this one route; the type in the body tells them
// apart.
constexpr const char* kBuy = "/inventory/v3/buy/with/coin";
// Lies under the /iap base that StartBilling sets as the address for delivering money purchases.
constexpr const char* kDelivery = "/iap/purchase";
constexpr const char* kCoinsProduct = "com.qorv.coins.small";
constexpr const char* kVipProduct = "com.qorv.vip.chest";

std::string Loc(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// Takes the number left and derives the sold count from a total of 100: 3 left means 97 sold. The
// pack count is text, as BoxData holds it. Inside this namespace plain Box means this function, so
// the tests write ::Box for the class of the opened box.
BoxData Box(const std::string& packs, int left, double price = 100) {
    BoxData box;
    box._id = "bx1";
    box.nm = "Stadium Box";
    box.tot_packs = packs;
    box.cnt = 100;
    box.sold_cnt = 100 - left;
    box.price_typ = 1;
    box.price = price;
    return box;
}

// Builds the VIP item from a pack with 100 made and the given number left. A priceType of 2 sells
// it for money, and the product id then has to match one in the billing's catalogue.
VIPData VipPack(int left, int priceType = 1, double price = 10) {
    PackDetail pack;
    pack._id = "pv1";
    pack.nm = "Members' Pack";
    pack.cnt = 100;
    pack.sold_cnt = 100 - left;
    pack.no_of_cards = 6;
    pack.price_typ = priceType;
    pack.price = price;
    pack.app_bndle_id = kVipProduct;
    return VIPData(pack);
}

class StoreItemCellsTest : public RootSvcTest {
protected:
    void SetUp() override {
        // Goes first, because root and its user model are used right below.
        RootSvcTest::SetUp();
        root->dataHandler->userDataModel->score.coins = 100000;
        // Tests switch isUserVIPEnabled through this manager, so one is made when the root has
        // none.
        if (!root->vipManager) root->vipManager = engine::Object::Create("VIP")->AddComponent<VIPManager>();
        // The sandbox's log may already hold earlier calls. Remembering its length lets Events
        // look only at what this test adds.
        eventsBefore_ = platform::Services::Sandbox().engagement.Log().Calls().size();
    }
    void TearDown() override {
        // The tour hooks sit in a shared object and capture a test's locals by reference, so they
        // are dropped before anything later could call them.
        StoreTour::Current() = {};
        RootSvcTest::TearDown();
    }

    // Makes a cell from its registered prefab on the main canvas. A missing prefab is recorded as
    // a failure and gives null, which callers assert on before they touch the cell.
    template <class Cell>
    Cell* Spawn(const char* prefab) {
        auto made = h.Engine().GetResources().Load<engine::Prefab>(prefab);
        EXPECT_NE(made, nullptr) << prefab;
        if (!made) return nullptr;
        engine::Object* o = engine::Instantiate(*made, mainCanvas);
        h.Frame();
        return o->GetComponent<Cell>();
    }
    // A missing child is a test failure here, but a tap that does not land only returns false.
    // Callers can therefore tap disabled buttons without asserting.
    bool Tap(engine::Object* cell, const std::string& child) {
        engine::Object* o = cell->Find(child);
        EXPECT_NE(o, nullptr) << child;
        return o && test::AppJourney::TapObject(h, o);
    }
    static std::string TextOf(engine::Object* cell, const std::string& child) {
        engine::Object* o = cell->Find(child);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool Shown(engine::Object* cell, const std::string& child) {
        engine::Object* o = cell->Find(child);
        // Asks for the state in the hierarchy, so a child below a hidden parent counts as hidden,
        // as does one that does not exist.
        return o && o->ActiveInHierarchy();
    }
    AlertView* Alert() {
        // The frame lets an alert just asked for appear, or one just answered go away, before the
        // current view is read. The result is null when no alert is up.
        h.Frame();
        AlertViewController& alerts = *UIManager::Instance()->alertViewController;
        return alerts.currentView.Get();
    }
    // Answers the alert on screen with its right (true) or left button.
    bool Answer(bool right) {
        AlertView* alert = Alert();
        if (!alert) return false;
        engine::Button* button = right ? alert->rightButton.Get() : alert->leftButton.Get();
        return button && test::AppJourney::TapObject(h, button->GetObject());
    }
    // Returns the events tracked under one name since SetUp, oldest first. The name is the first
    // argument of the TrackEvent call.
    std::vector<platform::ServiceCall> Events(const std::string& name) {
        std::vector<platform::ServiceCall> out;
        const auto& calls = platform::Services::Sandbox().engagement.Log().Calls();
        for (size_t i = eventsBefore_; i < calls.size(); ++i)
            if (calls[i].method == "TrackEvent" && !calls[i].args.empty() && calls[i].args[0] == name) out.push_back(calls[i]);
        return out;
    }
    // The billing sells the two products at a price of its own; false when it did not start.
    bool StartBilling() {
        platform::BillingProduct coins, vip;
        coins.id = kCoinsProduct;
        vip.id = kVipProduct;
        // Differs from the 0.99 and 4.99 in the backend's list below, so a cell showing this text
        // must have taken its price from the billing.
        coins.localizedPriceString = vip.localizedPriceString = "€1,09";
        // Catalogue, receipts and backend routes are all in place before InitializeIAP, which
        // starts the billing with them.
        platform::Services::Sandbox().billing.SetCatalogue({coins, vip});
        platform::Services::Sandbox().billing.SetReceiptIssuer(test::UncheckedReceipts());
        backend.On("GET", "/time", FakeReply::Ok());
        AppConfig::Instance()->remoteConfigURLForIAPPurchase = backend.Url("/iap");
        // Ties each item id to the product it is sold as. The ids cb1 and pv1 are the ones the
        // tests put in their bundles and packs.
        backend.On("GET", "/catalog/v3/appBundle",
                   FakeReply::Ok(Json::array({{{"item_id", "cb1"}, {"item_name", "Bag"}, {"price_type", "cash"},
                                               {"price", 0.99}, {"app_bundle", kCoinsProduct}, {"product_type", "coins"}},
                                              {{"item_id", "pv1"}, {"item_name", "Members"}, {"price_type", "cash"},
                                               {"price", 4.99}, {"app_bundle", kVipProduct}, {"product_type", "pack"}}})));
        bool done = false;
        root->InitializeIAP([&](bool) { done = true; });
        // The callback's own flag is ignored; whether the start worked is read from Purchase after
        // the callback has come, within five seconds.
        return h.RunUntilReal([&] { return done; }, 5) && Purchase::Instance() && Purchase::Instance()->IsInitialized();
    }
    int32_t Coins() { return root->dataHandler->userDataModel->score.coins; }
    size_t eventsBefore_ = 0;
};

// The packs of a box count against the limit of 20: plus stops once the
// chosen boxes hold 20 or more, or at the boxes left, with the matching text.
TEST_F(StoreItemCellsTest, TheBoxPickerStopsByPacksAndStock) {
    // The stop is the first count of boxes holding at least 20 packs: with 3 in each, 6 boxes hold
    // 18 and 7 hold 21, so it stops at 7. In the last case 3 boxes hold just 6 packs, but the
    // stock ends there.
    struct Case {
        const char* packs;
        int left;
        int stopsAt;
        std::string message;
    };
    const Case cases[] = {
        {"5", 100, 4, Loc("maximumPurchaselimit") + " 4 BOXES."},
        {"3", 100, 7, Loc("maximumPurchaselimit") + " 7 BOXES."},
        {"4", 10, 5, Loc("maximumPurchaselimit") + " 5 BOXES."},
        {"2", 3, 3, "REQUIREDQUANTITYOF BOXES ISNOTAVAILABLE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packs);
        auto* cell = Spawn<StoreBoxItem>(StoreBoxItem::kPrefab);
        ASSERT_NE(cell, nullptr);
        cell->SetData(Box(c.packs, c.left), "Store", nullptr, nullptr);
        // Twelve taps from 1 go beyond every stop in the table, so the last ones check that the
        // limit holds.
        for (int i = 0; i < 12; ++i) Tap(cell->GetObject(), "Views/Plus");
        EXPECT_EQ(TextOf(cell->GetObject(), "Views/Quantity"), std::to_string(c.stopsAt));
        std::string expected = c.message;
        // The table's text for the stock case is only a marker; the expected message is put
        // together here from the localized parts.
        if (expected.rfind("REQUIRED", 0) == 0)
            expected = platform::Text::ToUpper(Loc("Requiredquantityof")) + " BOXES " +
                       platform::Text::ToUpper(Loc("isnotavailable")) + ".";
        EXPECT_EQ(TextOf(cell->GetObject(), "Views/Popup/Text"), expected);
        EXPECT_FALSE(cell->plus->interactable);
        // Removed before the next case, so its cell does not lie on top of the one tapped next.
        engine::Destroy(cell->GetObject());
    }
}

// A pack count that is no whole number never lifts the limit: the box is not sold.
TEST_F(StoreItemCellsTest, ABoxWithAnUnreadablePackCountIsNotSold) {
    auto* cell = Spawn<StoreBoxItem>(StoreBoxItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    // The stock of 100 and the coins would allow a purchase, so only the pack count can be what
    // blocks it.
    cell->SetData(Box("five", 100), "Store", nullptr, nullptr);
    EXPECT_FALSE(cell->canPurchase);
    EXPECT_FALSE(cell->buyButton->interactable);
    // Both taps go to buttons that should be off: no confirmation may open and the quantity has to
    // stay at 1.
    Tap(cell->GetObject(), "Views/Plus");
    Tap(cell->GetObject(), "Views/BuyButton");
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_EQ(TextOf(cell->GetObject(), "Views/Quantity"), "1");
}

// A box bought for coins: the body names a box, a second tap while the first
// is on its way sends nothing, and the five packs open with four flying to the
// inventory, which counts five more.
TEST_F(StoreItemCellsTest, ABoxBoughtForCoinsOpensWithItsPacks) {
    Json packs = Json::array();
    for (int i = 0; i < 5; ++i) packs.push_back({{"_id", "pk"}, {"pId", "p" + std::to_string(i)}});
    FakeReply reply = FakeReply::Ok({{"pack_info", packs}});
    // Keeps the answer back long enough for the tap that follows the confirmation to fall while
    // the purchase is under way.
    reply.delaySeconds = 0.3;
    backend.On("POST", kBuy, reply);
    root->inventoryPacksCount = 2;
    auto* cell = Spawn<StoreBoxItem>(StoreBoxItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    cell->SetData(Box("5", 50, 2000), "Store", nullptr, nullptr);
    // Raises the quantity to 2, so the cost is 2 x 2000 = 4000 coins and the body must carry a
    // quantity of 2.
    Tap(cell->GetObject(), "Views/Plus");
    ASSERT_EQ(cell->quantity, 2);
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    AlertView* confirm = Alert();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Model()->title, platform::Text::ToUpper(Loc("BuyBox")));
    Tap(cell->GetObject(), "Views/BuyButton");  // the confirmation is open
    ASSERT_TRUE(Answer(true));
    Tap(cell->GetObject(), "Views/BuyButton");  // the purchase is on its way
    // No second confirmation may open while the first purchase still waits for its answer.
    EXPECT_EQ(Alert(), nullptr);
    ASSERT_TRUE(h.RunUntilReal([&] { return !cell->InFlight(); }, 5));
    // Three taps on the buy button end in one request.
    ASSERT_EQ(backend.CountTo("POST", kBuy), 1u);
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.LastTo("POST", kBuy).body, body));
    // Compares the whole body, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(body, Json({{"attributes", {{"item_id", "bx1"}, {"type", "box"}, {"quantity", 2}}}}));
    EXPECT_EQ(Coins(), 100000 - 4000);

    ::Box* box = nullptr;
    // The opened box is waited for separately, since it need not be there yet when the request is
    // over.
    ASSERT_TRUE(h.RunUntilReal([&] { return (box = engine::Object::FindObjectOfType<::Box>()) != nullptr; }, 5));
    EXPECT_EQ(box->remaingPacks, 4);
    // Plays 3.7 seconds of the opening in simulated time, after which the pack flights are
    // counted.
    h.Step(2.1);
    h.Step(1.6);
    EXPECT_EQ(engine::Object::FindObjectsOfType<PackAnimationHelper>(false).size(), 4u);
    // The count was set to 2 above, and all five packs of the reply are added, not just the four
    // that fly.
    EXPECT_EQ(root->inventoryPacksCount, 7);
    EXPECT_EQ(Events("Box").back().payload["Status"], "Success");
}

// A refusal brings the backend's stock into the picker's limits.
TEST_F(StoreItemCellsTest, ARefusedBoxTakesTheBackendsCounts) {
    FakeReply refused = FakeReply::Status(400, "Not enough boxes are left.");
    // With data empty, the raw text below serves as the reply, which leaves room for the
    // error_object beside status and message.
    refused.data = nullptr;
    // The counts say 100 made and 99 sold, so 1 is left, where the cell was filled with 20.
    refused.raw = Json({{"status", 400}, {"message", "Not enough boxes are left."}, {"timestamp", "1"},
                        {"error_object", {{"box_created_count", 100}, {"box_used_count", 0}, {"box_sold_count", 99}}}})
                      .dump();
    backend.On("POST", kBuy, refused);
    auto* cell = Spawn<StoreBoxItem>(StoreBoxItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    cell->SetData(Box("2", 20), "Store", nullptr, nullptr);
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    ASSERT_TRUE(Answer(true));
    // Waiting for the request as well keeps the check from passing before the purchase has even
    // been sent.
    ASSERT_TRUE(h.RunUntilReal([&] { return backend.CountTo("POST", kBuy) == 1 && !cell->InFlight(); }, 5));
    EXPECT_EQ(cell->remainingBoxs, 1);
    // A refused purchase takes no coins and opens no box.
    EXPECT_EQ(Coins(), 100000);
    EXPECT_EQ(engine::Object::FindObjectOfType<::Box>(), nullptr);
}

// A box answered without packs and with a picture that cannot be had still
// opens, ends, and leaves no spinner behind.
TEST_F(StoreItemCellsTest, ABoxWithoutPacksOrPictureStillOpensAndEnds) {
    backend.On("POST", kBuy, FakeReply::Ok({{"pack_info", Json::array()}}));
    root->inventoryPacksCount = 2;
    auto* cell = Spawn<StoreBoxItem>(StoreBoxItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    BoxData box = Box("5", 50, 100);
    // No reply is scripted for this address, so the picture cannot load.
    box.a_s2_img = backend.Url("/images/missing.png");
    cell->SetData(box, "Store", nullptr, nullptr);
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    ASSERT_TRUE(Answer(true));
    ::Box* opened = nullptr;
    ASSERT_TRUE(h.RunUntilReal([&] { return (opened = engine::Object::FindObjectOfType<::Box>()) != nullptr; }, 5));
    EXPECT_EQ(opened->remaingPacks, 0);
    // The spinner must be gone by the time the box is up, even though its picture never came.
    EXPECT_EQ(engine::Object::FindObjectByName(GameManager::kSpinnerName), nullptr);
    h.Step(2.1);
    h.Step(1.6);
    EXPECT_EQ(engine::Object::FindObjectsOfType<PackAnimationHelper>(false).size(), 0u);
    // With no packs in the reply, the inventory count stays at the 2 it started with.
    EXPECT_EQ(root->inventoryPacksCount, 2);
}

// The coins a bundle credits: its coins and their bonus, whole, a negative bonus as none.
TEST(StoreCoinsCredit, CoinsAndTheirBonus) {
    struct Case {
        int32_t coins, bonus, credited;
    };
    // 1000 with 15 percent gives 1150. 999 with 10 percent gives 1098.9, and the fraction is
    // dropped to 1098.
    for (const Case& c : {Case{1000, 15, 1150}, Case{1000, 33, 1330}, Case{1000, -5, 1000}, Case{999, 10, 1098}}) {
        SCOPED_TRACE(c.bonus);
        EXPECT_EQ(StoreCoinsItem::CreditedCoins(c.coins, c.bonus), c.credited);
    }
    // Type 1 holds at -100 and at 0; both a much lower value, -600, and a positive one, 10, give
    // type 2.
    EXPECT_EQ(StoreCoinsItem::FlightType(-100), 1);
    EXPECT_EQ(StoreCoinsItem::FlightType(0), 1);
    EXPECT_EQ(StoreCoinsItem::FlightType(-600), 2);
    EXPECT_EQ(StoreCoinsItem::FlightType(10), 2);
}

// A bundle bought for money credits its coins with the bonus; VIP time of 0 or
// less brings no VIP notice, more does; a double tap buys once.
TEST_F(StoreItemCellsTest, ABundleIsBoughtOnceAndGrantsOnlyRealVipTime) {
    // Without a started billing there is neither a localized price nor a product to buy.
    ASSERT_TRUE(StartBilling());
    struct Case {
        int32_t expAt;
        bool vipNotice;
    };
    // The reply's timestamp serves as the present: in the last case the VIP time ends 3600 after
    // the 1000 it carries. In the first two the timestamp is 0, so the end falls on it or before
    // it.
    for (const Case& c : {Case{0, false}, Case{-50, false}, Case{1000 + 3600, true}}) {
        SCOPED_TRACE(c.expAt);
        // Clears notices from an earlier round, which the search at the end would otherwise take
        // for a new one.
        for (VIPPopUp* notice : engine::Object::FindObjectsOfType<VIPPopUp>()) engine::Destroy(notice->GetObject());
        h.Frame();
        FakeReply delivered = FakeReply::Ok({{"purchase_type", "coins"}, {"user_info", {{"exp_at", c.expAt}}}});
        delivered.timestamp = 1000;
        if (c.expAt <= 0) delivered.timestamp = 0;
        backend.On("POST", kDelivery, delivered);
        // The backend's count runs on over the rounds, so each round compares with its own start.
        const size_t before = backend.CountTo("POST", kDelivery);
        const int32_t coins = Coins();
        auto* cell = Spawn<StoreCoinsItem>(StoreCoinsItem::kPrefab);
        ASSERT_NE(cell, nullptr);
        CoinsBundle bundle;
        bundle._id = "cb1";
        bundle.nm = "Bag";
        bundle.no_of_coins = 1000;
        bundle.bonus_percent = 15;
        bundle.price = 0.99;
        bundle.app_bndle_id = kCoinsProduct;
        cell->SetData(bundle, "Store", nullptr, nullptr, false);
        EXPECT_EQ(TextOf(cell->GetObject(), "Views/Buy/Price"), "€1,09");
        // Queued before the buy button is tapped, so that the coming purchase finds its outcome
        // ready.
        platform::Services::Sandbox().billing.QueueOutcome(platform::BillingSandbox::Outcome::Succeed());
        ASSERT_TRUE(Tap(cell->GetObject(), "Views/Buy"));
        // The first tap opens the confirmation, this one comes while it is open, and the one after
        // the answer falls into the running purchase. Together they may lead to one delivery only.
        Tap(cell->GetObject(), "Views/Buy");
        ASSERT_TRUE(Answer(true));
        Tap(cell->GetObject(), "Views/Buy");
        ASSERT_TRUE(h.RunUntilReal([&] { return Coins() != coins; }, 5));
        EXPECT_NE(engine::Object::FindObjectOfType<CoinsMovingAnimation>(), nullptr) << "the coins fly in";
        // Waits a further 0.3 seconds of real time, in which a second credit or a late VIP notice
        // would show.
        h.RunUntilReal([] { return false; }, 0.3);
        // 1000 coins and their bonus of 15 percent, credited a single time.
        EXPECT_EQ(Coins(), coins + 1150);
        EXPECT_EQ(backend.CountTo("POST", kDelivery), before + 1);
        EXPECT_EQ(engine::Object::FindObjectOfType<VIPPopUp>() != nullptr, c.vipNotice);
        engine::Destroy(cell->GetObject());
    }
}

// In the tour a bundle is claimed, not bought: the step is saved first, and
// only a saved step credits the coins, without bonus, with the top coin flight.
TEST_F(StoreItemCellsTest, TheTourClaimCreditsOnlyAfterItsSave) {
    // The failing save comes first and the good one second, so the failing round finds no coin
    // flight left over from a success.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        FakeReply save =
            saved ? FakeReply::Ok(Json{{"user_id", "u1"}, {"on_boarding", 0}}) : FakeReply::Status(500, "down");
        save.delaySeconds = 0.5;  // the second tap comes before the answer however slow the build
        backend.On("PUT", "/users/v2/user", save);
        // Puts the user back into the tour for each round, whatever the previous save changed in
        // the model.
        root->dataHandler->userDataModel->on_boarding = 0;
        int claims = 0, successes = 0;
        // Stand in for the tour's view. They capture locals of this round by reference and are
        // replaced in the next one; TearDown drops the last set.
        StoreTour::Current().hasView = [] { return true; };
        // Calling done is what lets the claim go on; only after it can the success hook run.
        StoreTour::Current().coinBundleClaimAction = [&](std::function<void()> done) {
            ++claims;
            done();
        };
        StoreTour::Current().showClaimCoinsSuccess = [&] { ++successes; };
        const size_t saves = backend.CountTo("PUT", "/users/v2/user");
        const int32_t coins = Coins();
        auto* cell = Spawn<StoreCoinsItem>(StoreCoinsItem::kPrefab);
        ASSERT_NE(cell, nullptr);
        CoinsBundle bundle;
        bundle.no_of_coins = 500;
        // Given a bonus although the tour must ignore it: 500 coins are credited, where a purchase
        // would bring 600.
        bundle.bonus_percent = 20;
        bundle.price = 0.99;
        cell->SetData(bundle, "OnBoarding", nullptr, nullptr, true);
        EXPECT_EQ(TextOf(cell->GetObject(), "Views/Buy/Price"), "CLAIM") << "no price in the tour, and no blank button";
        ASSERT_TRUE(Tap(cell->GetObject(), "Views/Buy"));
        Tap(cell->GetObject(), "Views/Buy");
        ASSERT_TRUE(h.RunUntilReal([&] { return !cell->InFlight(); }, 5));
        EXPECT_EQ(Alert(), nullptr) << "no confirmation in the tour";
        EXPECT_EQ(backend.CountTo("PUT", "/users/v2/user"), saves + 1);
        std::string step;
        // The step travels as JSON inside one of the form fields, so each value is tried and those
        // that are no object with a stage are passed over.
        for (const auto& [name, value] : backend.LastTo("PUT", "/users/v2/user").FormFields()) {
            Json fields;
            if (platform::ParseJson(value, fields) && fields.is_object() && fields.contains("on_boarding_stage"))
                step = fields["on_boarding_stage"].dump() + "/" + fields["on_boarding_step_count"].dump();
        }
        // Stage and count must both be sent as numbers; dumped strings would carry quotes and not
        // match.
        EXPECT_EQ(step, "2/2");
        // The claim must bypass the billing entirely: no purchase is running and nothing was sent
        // for delivery.
        EXPECT_FALSE(Purchase::Instance() && Purchase::Instance()->IsPurchasing());
        EXPECT_EQ(backend.CountTo("POST", kDelivery), 0u);
        EXPECT_EQ(Coins(), saved ? coins + 500 : coins);
        EXPECT_EQ(claims, saved ? 1 : 0);
        EXPECT_EQ(successes, saved ? 1 : 0);
        auto* flight = engine::Object::FindObjectOfType<CoinsMovingAnimation>();
        EXPECT_EQ(flight != nullptr, saved);
        if (flight && flight->animator) {
            // The animator may already have used up the trigger and entered the state, so either
            // sign counts as the top flight.
            EXPECT_TRUE(flight->animator->IsTriggerSet("Top") || flight->animator->GetCurrentAnimatorStateInfo().IsName("Top"));
        }
        engine::Destroy(cell->GetObject());
        // The flight can sit under an object of its own, which is then removed along with it.
        if (flight) engine::Destroy(flight->GetObject()->Parent() ? flight->GetObject()->Parent() : flight->GetObject());
        h.Frame();
    }
}

// Without VIP time a VIP item only says it is reserved; with it, the picker
// stops at 20 packs with the number and the kind written together.
TEST_F(StoreItemCellsTest, AVipItemIsForVipMembersAndStopsAtTwenty) {
    auto* cell = Spawn<StoreVIPItem>(StoreVIPItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    cell->SetData(VipPack(25), "Store", nullptr, nullptr);
    // Switched off after the cell was filled, so the cell has to look at the VIP state when it is
    // tapped.
    root->vipManager->isUserVIPEnabled = false;
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    AlertView* alert = Alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Model()->title, Loc("Information"));
    EXPECT_EQ(alert->Model()->description, Loc("ReservedForVip"));
    EXPECT_EQ(alert->Model()->alertType, AlertType::Information);
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(Alert(), nullptr);

    root->vipManager->isUserVIPEnabled = true;
    // The same cell is used without a new SetData. 25 taps from 1 would lead to 26, past both the
    // stock of 25 and the limit of 20, and the lower one decides.
    for (int i = 0; i < 25; ++i) Tap(cell->GetObject(), "Views/Plus");
    EXPECT_EQ(cell->quantity, 20);
    EXPECT_EQ(TextOf(cell->GetObject(), "Views/Popup/Text"), Loc("maximumPurchaselimit") + " 20PACKS.");
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->Model()->title, platform::Text::ToUpper(Loc("BuyPack")));
    // The left button cancels, so no request goes out and none is scripted here.
    ASSERT_TRUE(Answer(false));
}

// A VIP pack turns to its back once the turn is edge-on, and back again; a box
// has no back and does not turn.
TEST_F(StoreItemCellsTest, AVipPackTurnsToItsBackAndABoxDoesNot) {
    auto* cell = Spawn<StoreVIPItem>(StoreVIPItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    VIPData pack = VipPack(5);
    pack.l_desc = "Six cards for members";
    cell->SetData(pack, "Store", nullptr, nullptr);
    h.Frame();
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/FlipButton"));
    // Checked right after the tap with no time stepped, when the turn has only begun.
    EXPECT_TRUE(cell->flipObject->ActiveSelf()) << "the front shows until the turn is edge-on";
    h.Step(0.5);
    EXPECT_FALSE(cell->flipObject->ActiveSelf());
    EXPECT_TRUE(cell->flipBackObject->ActiveSelf());
    EXPECT_EQ(TextOf(cell->GetObject(), "Views/Back/LongDescription"), "Six cards for members");
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/FlipButton"));
    h.Step(0.5);
    EXPECT_TRUE(cell->flipObject->ActiveSelf());
    EXPECT_FALSE(cell->flipBackObject->ActiveSelf());

    VIPData box = VipPack(5);
    // Only the type changes; the cell is refilled with the same data, so what differs below comes
    // from being a box.
    box.type = StoreItemType::Boxes;
    cell->SetData(box, "Store", nullptr, nullptr);
    h.Frame();
    EXPECT_FALSE(Shown(cell->GetObject(), "Views/FlipButton"));
    // Called directly because the hidden button cannot be tapped; the action itself has to refuse
    // a box.
    cell->FlipButtonAction();
    h.Step(0.5);
    EXPECT_FALSE(cell->isFlipped);
    EXPECT_FALSE(cell->flipBackObject->ActiveSelf());
}

// Adding VIP packs to the collection counts them and their cards only once the
// backend opened them; a refused opening counts nothing.
TEST_F(StoreItemCellsTest, VipPacksAddedToTheCollectionCountOnceOpened) {
    // The refused case first: an opened one leaves its card list over the screen.
    for (bool opens : {false, true}) {
        SCOPED_TRACE(opens);
        Json ids = Json::array({"p1"}), list = Json::array();
        // Six cards for the single pack p1, the numbers by which the collection must grow when the
        // opening succeeds.
        for (int i = 0; i < 6; ++i) list.push_back({{"c_id", "c" + std::to_string(i)}, {"cmId", "m"}});
        backend.On("POST", kBuy, FakeReply::Ok(Json{{"pack_info", {{"_id", "pv1"}}}, {"pack_ids", ids}, {"cards", list},
                                                    {"achievement", {{"xp", 0}, {"coin", 0}}}}));
        // The purchase succeeds in both rounds; only the opening that follows it is answered
        // differently.
        backend.On("PUT", "/inventory/v3/user/packs", opens ? FakeReply::Ok(list) : FakeReply::Status(400, "no"));
        root->vipManager->isUserVIPEnabled = true;
        auto* cell = Spawn<StoreVIPItem>(StoreVIPItem::kPrefab);
        ASSERT_NE(cell, nullptr);
        cell->SetData(VipPack(10), "Store", nullptr, nullptr);
        // Taken before the purchase, so the check covers anything that buying alone might add.
        const int32_t packs = root->dataHandler->userDataModel->score.packs;
        const int32_t cards = root->dataHandler->userDataModel->score.cards;
        const size_t before = backend.CountTo("PUT", "/inventory/v3/user/packs");
        ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
        ASSERT_TRUE(Answer(true));
        PurchaseSuccessPopUp* popUp = nullptr;
        ASSERT_TRUE(h.RunUntilReal([&] { return (popUp = engine::Object::FindObjectOfType<PurchaseSuccessPopUp>()) != nullptr; }, 5));
        h.RunUntilReal([] { return false; }, 0.2);
        ASSERT_TRUE(Tap(popUp->sendToCollection.Get(), "Button"));
        ASSERT_TRUE(h.RunUntilReal([&] { return backend.CountTo("PUT", "/inventory/v3/user/packs") == before + 1; }, 5));
        // The request count rises when the request arrives, not when it is answered, so the reply
        // is given time to be worked in.
        h.RunUntilReal([] { return false; }, 0.3);
        EXPECT_EQ(root->dataHandler->userDataModel->score.packs, packs + (opens ? 1 : 0));
        EXPECT_EQ(root->dataHandler->userDataModel->score.cards, cards + (opens ? 6 : 0));
        // Pop-ups and cell are cleared away, so that the next round finds and taps its own.
        for (PurchaseSuccessPopUp* p : engine::Object::FindObjectsOfType<PurchaseSuccessPopUp>()) engine::Destroy(p->GetObject());
        engine::Destroy(cell->GetObject());
    }
}

// The pop-up's choice counts although the cell was recycled away; closing it keeps the
// bought packs in the inventory, counted, and the VIP time still starts.
TEST_F(StoreItemCellsTest, AVipPackPopUpCountsThePacksAfterTheCellIsGone) {
    for (const char* how : {"inventory", "closed"}) {
        SCOPED_TRACE(how);
        backend.On("POST", kBuy, FakeReply::Ok(Json{{"pack_info", {{"_id", "pv1"}}}, {"pack_ids", Json::array({"p1"})},
                                                    {"cards", Json::array()}, {"achievement", {{"xp", 0}, {"coin", 0}}}}));
        root->vipManager->isUserVIPEnabled = true;
        auto* cell = Spawn<StoreVIPItem>(StoreVIPItem::kPrefab);
        ASSERT_NE(cell, nullptr);
        cell->SetData(VipPack(10), "Store", nullptr, nullptr);
        // The count carries over between the two rounds, so each compares with the value it
        // started from.
        const int before = root->inventoryPacksCount;
        ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
        ASSERT_TRUE(Answer(true));
        PurchaseSuccessPopUp* popUp = nullptr;
        ASSERT_TRUE(h.RunUntilReal([&] { return (popUp = engine::Object::FindObjectOfType<PurchaseSuccessPopUp>()) != nullptr; }, 5));
        // Destroyed while the pop-up is still open: the choice made there may not depend on the
        // cell any more.
        engine::Destroy(cell->GetObject());
        h.RunUntilReal([] { return false; }, 0.2);
        if (std::string(how) == "inventory") ASSERT_TRUE(Tap(popUp->sendToInventoryObject.Get(), "Button"));
        else popUp->CloseAction();
        // Both ways out add the one bought pack, so sending it to the inventory and closing come
        // to the same count.
        ASSERT_TRUE(h.RunUntilReal([&] { return root->inventoryPacksCount == before + 1; }, 5));
        for (PurchaseSuccessPopUp* p : engine::Object::FindObjectsOfType<PurchaseSuccessPopUp>()) engine::Destroy(p->GetObject());
        h.RunUntilReal([] { return false; }, 0.2);
    }
}

// A VIP item for money shows no price on the cell but the store's price in its
// confirmation; cancelling records "Vip" and "Purchase" with "Cancel".
TEST_F(StoreItemCellsTest, AMoneyVipItemShowsItsPriceOnlyInTheConfirmation) {
    ASSERT_TRUE(StartBilling());
    root->vipManager->isUserVIPEnabled = true;
    auto* cell = Spawn<StoreVIPItem>(StoreVIPItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    // Sold for money at 4.99, a number that differs from the billing's text for the same product.
    cell->SetData(VipPack(10, 2, 4.99), "Store", nullptr, nullptr);
    EXPECT_EQ(TextOf(cell->GetObject(), "Views/BuyButton/MoneyPrice"), "");
    EXPECT_FALSE(Shown(cell->GetObject(), "Views/BuyButton/CoinPanel"));
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    ASSERT_NE(Alert(), nullptr);
    // Shows the billing's price text in the description, not the pack's own 4.99.
    EXPECT_NE(Alert()->Model()->description.find("€1,09"), std::string::npos) << Alert()->Model()->description;
    ASSERT_TRUE(Answer(false));
    // One cancelled confirmation leaves exactly one event of each name.
    ASSERT_EQ(Events("Vip").size(), 1u);
    EXPECT_EQ(Events("Vip")[0].payload["Status"], "Cancel");
    ASSERT_EQ(Events("Purchase").size(), 1u);
    EXPECT_EQ(Events("Purchase")[0].payload["isVIP"], "True");
    EXPECT_EQ(Events("Purchase")[0].payload["ProductType"], "Packs");
}

// A VIP box bought twice by a double tap goes out once, as a box.
TEST_F(StoreItemCellsTest, AVipBoxDoubleTapSendsOneBoxRequest) {
    FakeReply reply = FakeReply::Ok({{"pack_info", Json::array({{{"pId", "p1"}}, {{"pId", "p2"}}, {{"pId", "p3"}}})}});
    // Leaves the purchase open for 0.3 seconds, so that the last tap below meets it under way.
    reply.delaySeconds = 0.3;
    backend.On("POST", kBuy, reply);
    root->vipManager->isUserVIPEnabled = true;
    auto* cell = Spawn<StoreVIPItem>(StoreVIPItem::kPrefab);
    ASSERT_NE(cell, nullptr);
    BoxData box = Box("3", 10, 500);
    box.vip = 1;
    // The VIP data is made from a box here, which gives the cell its per-box label and the request
    // its box type.
    cell->SetData(VIPData(box), "Store", nullptr, nullptr);
    EXPECT_EQ(TextOf(cell->GetObject(), "Views/PerUnit"), platform::Text::ToUpper(Loc("PerBox")));
    ASSERT_TRUE(Tap(cell->GetObject(), "Views/BuyButton"));
    // Tapped once with the confirmation open and again after it was answered; neither may start a
    // second purchase.
    Tap(cell->GetObject(), "Views/BuyButton");
    ASSERT_TRUE(Answer(true));
    Tap(cell->GetObject(), "Views/BuyButton");
    ASSERT_TRUE(h.RunUntilReal([&] { return engine::Object::FindObjectOfType<::Box>() != nullptr; }, 5));
    EXPECT_EQ(backend.CountTo("POST", kBuy), 1u);
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.LastTo("POST", kBuy).body, body));
    EXPECT_EQ(body["attributes"]["type"], "box");
    // One box at 500, taken once.
    EXPECT_EQ(Coins(), 100000 - 500);
}

}  // namespace
