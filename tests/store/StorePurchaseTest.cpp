#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/root/DataHandler.h"
#include "app/root/ShellRoot.h"
#include "app/root/AndroidBack.h"
#include "cards/ConsolidatedCardsView.h"
#include "app/screens/ShellLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "model/AppConfig.h"
#include "store/GridStorePack.h"
#include "store/HuntCovers.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"
#include "store/StoreView.h"
#include "platform/Files.h"
#include "platform/services/Services.h"
#include "support/AppJourney.h"
#include "ui/Theme.h"
#include "support/UiDriver.h"
#include "tests/app/root/RootSvcFixture.h"

namespace {

using platform::Json;
using test::FakeReply;
using test::PathOf;

const std::string kBuyPath = "/inventory/v3/buy/with/coin";
const std::string kOpenPath = "/inventory/v3/user/packs";

Json Pack(double price, int cnt, int sold) {
    return {{"_id", "pk1"}, {"nm", "Legends"}, {"price", price}, {"price_typ", 1}, {"cnt", cnt},
            {"sold_cnt", sold}, {"used_cnt", 0}, {"no_of_cards", 5}, {"desc", "Five cards"}};
}

Json Bought(int packs, int cards) {
    Json ids = Json::array(), list = Json::array();
    for (int i = 0; i < packs; ++i) ids.push_back("owned" + std::to_string(i));
    for (int i = 0; i < cards; ++i) list.push_back({{"c_id", "c" + std::to_string(i)}, {"cmId", "m"}});
    return {{"pack_info", {{"_id", "pk1"}}}, {"pack_ids", ids}, {"cards", list},
            {"achievement", {{"xp", 0}, {"coin", 0}}}};
}

// The store over a one-brand catalogue, driven by taps: the brand opens its
// pack grid, and the pack cell buys through its confirmation.
class StorePurchaseTest : public RootSvcTest {
protected:
    // The screen the app lays out on.
    void SetUp() override {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        RootSvcTest::SetUp();
    }
    void TearDown() override {
        RootSvcTest::TearDown();
        engine::Screen::SetSize(1080, 1920);
    }
    void Catalogue(Json pack, const std::string& theme = "1") {
        backend.On("GET", "/store/brands",
                   FakeReply::Ok({{"brands", Json::array({{{"_id", "b1"}, {"nm", "Classic"}, {"ord", 1}, {"theme", theme}}})},
                                  {"pack_brand_ids", Json::array({"b1"})},
                                  {"box_brand_ids", Json::array()},
                                  {"vip_pack_brand_ids", Json::array()},
                                  {"vip_box_brand_ids", Json::array()}}));
        backend.On("GET", "/catalog/v2/coinBundle", FakeReply::Ok(Json::array()));
        backend.On("GET", "/store/packMeta", FakeReply::Ok(Json::array({std::move(pack)})));
    }
    void Coins(int64_t coins) { root->dataHandler->userDataModel->score.coins = coins; }
    int64_t Coins() const { return root->dataHandler->userDataModel->score.coins; }
    // Opens the store and the brand; the shown pack cell.
    StorePackItem* OpenPack() {
        StoreView* view = nullptr;
        UIManager::Instance()->CreateScreen(StoreView::kPrefab, ScreenId::Store, std::nullopt, mainCanvas, nullptr,
                                            [&](BaseView* shown) { view = dynamic_cast<StoreView*>(shown); });
        if (!Await([&] { return view && view->storeShown; })) return nullptr;
        // The brands are drawn once billing has answered.
        std::vector<BrandItem*> brands;
        Await([&] {
            brands = view->packsTableView->GetObject()->GetComponentsInChildren<BrandItem>();
            return !brands.empty();
        });
        h.Step(0.2);
        if (brands.empty() || !ui.Tap(PathOf(brands[0]->GetObject()))) return nullptr;
        StorePackItem* cell = nullptr;
        Await([&] {
            auto cells = engine::Object::FindObjectsOfType<StorePackItem>();
            cell = cells.empty() ? nullptr : cells[0];
            return cell != nullptr;
        });
        h.Step(0.2);
        return cell;
    }
    // The store open on the pack's brand with 1000 coins; the purchase answers after half a second.
    StorePackItem* OpenPackBuyingSlowly(Json pack, Json bought) {
        Catalogue(std::move(pack));
        FakeReply reply = FakeReply::Ok(std::move(bought));
        reply.delaySeconds = 0.5;
        backend.On("POST", kBuyPath, reply);
        Coins(1000);
        return OpenPack();
    }
    // Buys through the confirmation and waits for the purchase pop-up to settle.
    bool BuyOnce(StorePackItem* cell) {
        if (!Tap(cell, "BuyButton") || !Answer(true) || !Await([&] { return PopUp() != nullptr; })) return false;
        h.Step(0.2);
        return true;
    }
    bool Tap(StorePackItem* cell, const std::string& child) { return ui.Tap(PathOf(cell->GetObject()) + "/Views/" + child); }
    AlertView* Alert() {
        AlertViewController& alerts = *UIManager::Instance()->alertViewController;
        return alerts.currentView.Get();
    }
    bool Answer(bool proceed) {
        if (!Await([&] { return Alert() != nullptr; })) return false;
        h.Step(0.3);
        return ui.Tap(PathOf(Alert()->GetObject()) + (proceed ? "/Panel/RightButton" : "/Panel/LeftButton"));
    }
    PurchaseSuccessPopUp* PopUp() {
        auto found = engine::Object::FindObjectsOfType<PurchaseSuccessPopUp>();
        return found.empty() ? nullptr : found[0];
    }
    std::string Text(StorePackItem* cell, engine::Ref<engine::Text> StorePackItem::*field) {
        engine::Text* t = (cell->*field).Get();
        return t ? t->text : "";
    }
    // Keeps a painted picture of the screen when the run asks for them.
    static void Picture(const char* name) {
        if (const char* dir = std::getenv("QORV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(test::AppJourney::Paint(std::string(dir) + "/" + name));
        }
    }
    test::UiDriver ui{h};
};

// Where a picture goes: the run's picture folder, else the cache folder.
std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
    return (dir && *dir ? std::string(dir) : platform::Files::TemporaryCachePath()) + "/" + name;
}

// The on-screen part of an object's rectangle, in screen points.
struct Shown {
    float left, bottom, right, top;
    bool Inside() const {
        return left >= 0 && bottom >= 0 && right <= ShellLayout::kScreenWidth && top <= ShellLayout::kScreenHeight;
    }
};
Shown Corners(engine::Object* o) {
    engine::Vector3 c[4];
    o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Three packs for coins: one request with the exact body, however often Buy is
// tapped while the confirmation and the request are open; the list hears of it
// before three whole prices leave the balance, and the pop-up offers two options.
TEST_F(StorePurchaseTest, BuyingThreePacksSendsOneRequestAndTakesTheWholePrice) {
    StorePackItem* cell = OpenPackBuyingSlowly(Pack(150.7, 10, 2), Bought(3, 15));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(cell, "Plus"));
    ASSERT_TRUE(Tap(cell, "Plus"));
    EXPECT_EQ(Text(cell, &StorePackItem::quatityText), "3");
    ASSERT_TRUE(Tap(cell, "BuyButton"));
    ASSERT_TRUE(Await([&] { return Alert() != nullptr; }));
    EXPECT_NE(Alert()->Model()->description.find("3 - Legends"), std::string::npos);
    EXPECT_NE(Alert()->Model()->description.find("452.1"), std::string::npos);
    Tap(cell, "BuyButton");  // the confirmation is open
    ASSERT_TRUE(Answer(true));
    Tap(cell, "BuyButton");  // the purchase is under way
    h.Step(0.1);
    EXPECT_EQ(Alert(), nullptr);
    ASSERT_TRUE(Await([&] { return PopUp() != nullptr; }));
    EXPECT_EQ(backend.CountTo("POST", kBuyPath), 1u);
    const std::string body = backend.LastTo("POST", kBuyPath).body;
    EXPECT_EQ(body, R"({"attributes":{"item_id":"pk1","type":"pack","quantity":3}})");
    EXPECT_EQ(Coins(), 1000 - 3 * 150);
    EXPECT_FALSE(PopUp()->OpenObject->ActiveSelf());
    EXPECT_TRUE(PopUp()->sendToInventoryObject->ActiveSelf());
    EXPECT_EQ(Text(cell, &StorePackItem::quatityText), "1");
    const platform::CallLog& attribution = platform::Services::Sandbox().attribution.Log();
    ASSERT_GT(attribution.Count("TrackEvent"), 0u);
    const auto& bought = attribution.Last("TrackEvent");
    EXPECT_EQ(bought.args[0], "pack_purchased");
    EXPECT_EQ(bought.payload["af_Qty"], "1") << "one, whatever the quantity";
    EXPECT_EQ(bought.payload["af_Price"], "150.7");
    EXPECT_EQ(bought.payload["af_isOfferedPack"], "0");
}

// A row the grid refilled with another pack while its purchase was out keeps
// that pack's stock: the sale sold out the pack bought, not the one shown now.
TEST_F(StorePurchaseTest, ARowRefilledDuringItsPurchaseKeepsTheNewPacksStock) {
    StorePackItem* cell = OpenPackBuyingSlowly(Pack(100, 10, 9), Bought(1, 5));  // the last one
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(cell, "BuyButton"));
    ASSERT_TRUE(Answer(true));
    Json other = Pack(100, 10, 0);
    other["_id"] = "pk2";
    other["nm"] = "Rookies";
    auto refill = platform::FromJson<PackDetail>(platform::DumpJson(other));
    ASSERT_TRUE(refill.has_value());
    cell->SetData(*refill, "", ShellRoot::GetSceneHandler(), nullptr, false, EPackType::Regular);
    ASSERT_TRUE(Await([&] { return PopUp() != nullptr; }));
    EXPECT_EQ(cell->packName->text, "Rookies");
    EXPECT_FALSE(cell->soldOutPanel->ActiveSelf());
    EXPECT_TRUE(cell->canPurchase);
    EXPECT_EQ(cell->remainingPacks, 10);
}

// A pack turns to its back once the turn is edge-on, its offer badge going with
// the front; the list keeps the side, so a redrawn row comes back turned.
TEST_F(StorePurchaseTest, APackTurnsToItsBackAndTheListKeepsTheSide) {
    Json offered = Pack(100, 10, 0);
    offered["on_offer"] = 1;
    offered["l_desc"] = "Five cards of the league's legends";
    Catalogue(offered);
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->offerPanel->ActiveSelf());
    engine::RectTransform* views = engine::RectTransform::Of(cell->GetObject()->Find("Views"));

    ASSERT_TRUE(Tap(cell, "FlipButton"));
    EXPECT_TRUE(cell->flipObject->ActiveSelf()) << "the front shows until the turn is edge-on";
    h.Step(0.1);
    EXPECT_LT(views->localScale.x, 0.9f) << "turning";
    h.Step(0.4);
    EXPECT_FALSE(cell->flipObject->ActiveSelf());
    EXPECT_TRUE(cell->flipBackObject->ActiveSelf());
    EXPECT_FALSE(cell->offerPanel->ActiveSelf());
    EXPECT_EQ(cell->longDescriptionText->text, "Five cards of the league's legends");
    EXPECT_FLOAT_EQ(views->localScale.x, 1.0f);

    auto* list = engine::Object::FindObjectOfType<StorePackScrollView>();
    ASSERT_NE(list, nullptr);
    list->gridStorePack->Refresh();
    h.Step(0.1);
    auto cells = engine::Object::FindObjectsOfType<StorePackItem>();
    ASSERT_EQ(cells.size(), 1u);
    cell = cells[0];
    EXPECT_TRUE(cell->flipBackObject->ActiveSelf()) << "redrawn on its back";
    EXPECT_FALSE(cell->offerPanel->ActiveSelf()) << "the badge belongs to the front";
    // The grid rebuilds its rows from the list when it comes back: the side is the list's.
    list->gridStorePack->GetObject()->SetActive(false);
    list->gridStorePack->GetObject()->SetActive(true);
    h.Step(0.1);
    cells = engine::Object::FindObjectsOfType<StorePackItem>();
    ASSERT_EQ(cells.size(), 1u);
    cell = cells[0];
    EXPECT_TRUE(cell->flipBackObject->ActiveSelf()) << "shown again on its back";

    ASSERT_TRUE(Tap(cell, "FlipButton"));
    h.Step(0.5);
    EXPECT_TRUE(cell->flipObject->ActiveSelf());
    EXPECT_FALSE(cell->flipBackObject->ActiveSelf());
    EXPECT_TRUE(cell->offerPanel->ActiveSelf());
}

// A brand's pack grid on the app's screen: the title, the back button and every
// cell lie inside it, the cells are painted where they are, and back leaves it.
TEST_F(StorePurchaseTest, ThePackGridFitsTheScreen) {
    Json second = Pack(100, 10, 0);
    second["_id"] = "pk2";
    second["nm"] = "Rookies";
    Json third = second;
    third["_id"] = "pk3";
    third["nm"] = "Heroes";
    backend.On("GET", "/store/brands",
               FakeReply::Ok({{"brands", Json::array({{{"_id", "b1"}, {"nm", "Classic"}, {"ord", 1}, {"theme", "1"}}})},
                              {"pack_brand_ids", Json::array({"b1"})},
                              {"box_brand_ids", Json::array()},
                              {"vip_pack_brand_ids", Json::array()},
                              {"vip_box_brand_ids", Json::array()}}));
    backend.On("GET", "/catalog/v2/coinBundle", FakeReply::Ok(Json::array()));
    backend.On("GET", "/store/packMeta", FakeReply::Ok(Json::array({Pack(100, 10, 0), second, third})));
    ASSERT_NE(OpenPack(), nullptr);
    auto* list = engine::Object::FindObjectOfType<StorePackScrollView>();
    ASSERT_NE(list, nullptr);
    engine::Object* panel = list->GetObject();
    engine::Object* back = panel->Find("BackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(Corners(back).Inside());
    EXPECT_TRUE(Corners(list->titleText->GetObject()).Inside());
    h.Step(0.5);
    auto cells = engine::Object::FindObjectsOfType<StorePackItem>();
    ASSERT_EQ(cells.size(), 3u);
    engine::Texture picture;
    constexpr int kWide = 384, kHigh = 683;  // a quarter of the screen on each side
    ASSERT_TRUE(test::AppJourney::Paint(ShotPath("store-packs-grid.png"), kWide, kHigh, &picture));
    const float scale = kWide / ShellLayout::kScreenWidth;
    for (StorePackItem* cell : cells) {
        const Shown at = Corners(cell->GetObject());
        EXPECT_TRUE(at.Inside()) << cell->packName->text << " at " << at.left << "," << at.bottom << " - " << at.right
                                 << "," << at.top;
        // The cell's own face colour where its top-left quarter lies.
        const int x = static_cast<int>((at.left + (at.right - at.left) * 0.1f) * scale);
        const int y = kHigh - 1 - static_cast<int>((at.top - (at.top - at.bottom) * 0.1f) * scale);
        ASSERT_TRUE(x >= 0 && x < kWide && y >= 0 && y < kHigh) << cell->packName->text;
        const uint8_t* px = &picture.pixels[(static_cast<size_t>(y) * kWide + static_cast<size_t>(x)) * 4];
        EXPECT_NEAR(px[0], theme::kLight.r * 255, 3) << cell->packName->text;
        EXPECT_NEAR(px[1], theme::kLight.g * 255, 3) << cell->packName->text;
        EXPECT_NEAR(px[2], theme::kLight.b * 255, 3) << cell->packName->text;
    }
    // The cells of one line sit side by side, centred on the screen.
    const Shown first = Corners(cells[0]->GetObject()), second_ = Corners(cells[1]->GetObject());
    EXPECT_NEAR(first.left, ShellLayout::kScreenWidth - second_.right, 2);
    ASSERT_TRUE(ui.Tap(PathOf(back)));
    h.Step(0.3);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<StorePackScrollView>().empty());
}

// Send to inventory: the packs fly to the inventory and are counted there once.
TEST_F(StorePurchaseTest, LaterCountsThePacksInTheInventory) {
    Catalogue(Pack(100, 10, 0));
    backend.On("POST", kBuyPath, FakeReply::Ok(Bought(2, 10)));
    Coins(1000);
    root->inventoryPacksCount = 1;
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    Picture("store-packs.png");
    ASSERT_TRUE(Tap(cell, "Plus"));
    ASSERT_TRUE(BuyOnce(cell));
    Picture("store-purchase-popup.png");
    ASSERT_TRUE(ui.Tap(PathOf(PopUp()->sendToInventoryObject.Get()) + "/Button"));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectsOfType<StorePackAnimationHandler>().size() == 1; }));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectsOfType<StorePackAnimationHandler>().empty(); }, 10));
    EXPECT_EQ(root->inventoryPacksCount, 3);
    EXPECT_EQ(backend.CountTo("PUT", kOpenPath), 0u);
    EXPECT_EQ(Coins(), 800);
}

// Adding to the collection opens the packs on the backend first: the list of
// cards and the scores follow a confirmed opening; a failed one leaves the packs
// in the inventory.
struct CollectCase {
    const char* name;
    bool opens;
    size_t listed;
    int cardsAdded, packsAdded, inventoryAdded;
};
class AddToCollection : public StorePurchaseTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(AddToCollection, FollowsTheOpening) {
    const CollectCase& c = GetParam();
    Catalogue(Pack(0, 10, 0));
    backend.On("POST", kBuyPath, FakeReply::Ok(Bought(1, 4)));
    Json opened = Json::array();
    for (int i = 0; i < 4; ++i) opened.push_back({{"c_id", "c" + std::to_string(i)}, {"cmId", "m"}});
    backend.On("PUT", kOpenPath, c.opens ? FakeReply::Ok(opened) : FakeReply::Status(400, "no"));
    const int32_t cards = root->dataHandler->userDataModel->score.cards;
    const int32_t packs = root->dataHandler->userDataModel->score.packs;
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Text(cell, &StorePackItem::coinPurchaseValueText), "FREE");
    ASSERT_TRUE(Tap(cell, "BuyButton"));
    ASSERT_TRUE(Await([&] { return Alert() != nullptr; }));
    EXPECT_NE(Alert()->Model()->description.find("\"Legends\""), std::string::npos);
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(Await([&] { return PopUp() != nullptr; }));
    h.Step(0.2);
    ASSERT_TRUE(ui.Tap(PathOf(PopUp()->sendToCollection.Get()) + "/Button"));
    ASSERT_TRUE(Await([&] { return backend.CountTo("PUT", kOpenPath) == 1; }));
    // The reply reaches the client after the server counted it; then nothing more may change.
    Await([&] {
        const auto& score = root->dataHandler->userDataModel->score;
        return score.cards == cards + c.cardsAdded && score.packs == packs + c.packsAdded &&
               engine::Object::FindObjectsOfType<ConsolidatedCardsView>().size() == c.listed;
    });
    h.Step(0.5);
    auto lists = engine::Object::FindObjectsOfType<ConsolidatedCardsView>();
    EXPECT_EQ(lists.size(), c.listed);
    if (!lists.empty()) {
        EXPECT_EQ(lists[0]->items.size(), 4u);
    }
    EXPECT_EQ(root->dataHandler->userDataModel->score.cards, cards + c.cardsAdded);
    EXPECT_EQ(root->dataHandler->userDataModel->score.packs, packs + c.packsAdded);
    EXPECT_EQ(root->inventoryPacksCount, c.inventoryAdded);
    const Json body = Json::parse(backend.LastTo("PUT", kOpenPath).body);
    EXPECT_EQ(body["attributes"]["pack_ids"], Json::array({"owned0"}));
    // The free pack is claimed now, and the cell says so.
    EXPECT_EQ(Text(cell, &StorePackItem::coinPurchaseValueText), "CLAIMED");
    EXPECT_FALSE(cell->canPurchase);
}
INSTANTIATE_TEST_SUITE_P(Openings, AddToCollection,
                         ::testing::Values(CollectCase{"Opened", true, 1, 4, 1, 0},
                                           CollectCase{"Refused", false, 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Open now: the opening request and the reveal of the bought cards.
TEST_F(StorePurchaseTest, OpenNowRevealsTheCardsAndCountsThemOnce) {
    Catalogue(Pack(100, 10, 0));
    backend.On("POST", kBuyPath, FakeReply::Ok(Bought(1, 5)));
    Json opened = Json::array();
    for (int i = 0; i < 5; ++i) opened.push_back({{"c_id", "c" + std::to_string(i)}, {"cmId", "m"}});
    backend.On("PUT", kOpenPath, FakeReply::Ok(opened));
    Coins(500);
    const int32_t cards = root->dataHandler->userDataModel->score.cards;
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(BuyOnce(cell));
    ASSERT_TRUE(PopUp()->OpenObject->ActiveSelf());
    ASSERT_TRUE(ui.Tap(PathOf(PopUp()->OpenObject.Get()) + "/Button"));
    ASSERT_TRUE(Await([&] { return !engine::Object::FindObjectsOfType<StorePackAnimationHandler>().empty(); }));
    ASSERT_TRUE(Await([&] { return backend.CountTo("PUT", kOpenPath) == 1; }));
    // The reply is read on the client's side after the server counted it.
    ASSERT_TRUE(Await([&] {
        auto sets = engine::Object::FindObjectsOfType<StorePackAnimationHandler>();
        return sets.size() == 1u && sets[0]->cardsList.size() == 5u;
    }));
    h.Step(0.3);  // nothing more is counted after it
    EXPECT_EQ(engine::Object::FindObjectsOfType<StorePackAnimationHandler>().size(), 1u);
    EXPECT_EQ(root->dataHandler->userDataModel->score.cards, cards + 5);
    EXPECT_EQ(Coins(), 400);
}

// The reveal waits for the cards' thumbnails, fetched one after another, and
// only then fetches the pack's two halves and plays.
TEST_F(StorePurchaseTest, TheRevealFetchesTheThumbnailsFirstOneAtATime) {
    Json pack = Pack(100, 10, 0);
    pack["a_btm_img"] = backend.Url("/art/bottom.png");
    pack["a_tp_img"] = backend.Url("/art/top.png");
    Catalogue(pack);
    Json bought = Bought(1, 2);
    for (int i = 0; i < 2; ++i) bought["cards"][i]["thmb_img"] = backend.Url("/art/thumb" + std::to_string(i) + ".png");
    backend.On("POST", kBuyPath, FakeReply::Ok(bought));
    backend.On("PUT", kOpenPath, FakeReply::Ok(bought["cards"]));
    for (const char* path : {"/art/thumb0.png", "/art/thumb1.png"}) {
        FakeReply slow = FakeReply::Raw(200, Fixture("banner.png"), "image/png");
        slow.delaySeconds = 1.5;  // well past the look below, however slow the run
        backend.On("GET", path, slow);
    }
    for (const char* path : {"/art/bottom.png", "/art/top.png"})
        backend.On("GET", path, FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
    Coins(500);
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(BuyOnce(cell));
    ASSERT_TRUE(ui.Tap(PathOf(PopUp()->OpenObject.Get()) + "/Button"));
    auto pictures = [&] {
        std::vector<std::string> asked;
        for (const test::FakeRequest& request : backend.Requests())
            if (request.target.rfind("/art/", 0) == 0) asked.push_back(request.target);
        return asked;
    };
    ASSERT_TRUE(h.RunUntilReal([&] { return !pictures().empty(); }, 5));
    h.RunUntilReal([] { return false; }, 0.3);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"/art/thumb0.png"})) << "the first thumbnail is still on its way";
    EXPECT_TRUE(engine::Object::FindObjectsOfType<StorePackAnimationHandler>().empty());
    ASSERT_TRUE(Await([&] { return !engine::Object::FindObjectsOfType<StorePackAnimationHandler>().empty(); }));
    EXPECT_EQ(pictures(), (std::vector<std::string>{"/art/thumb0.png", "/art/thumb1.png", "/art/bottom.png", "/art/top.png"}));
}

// The back key closes the pop-up: the packs are counted in the inventory, nothing is opened.
TEST_F(StorePurchaseTest, TheBackKeyKeepsThePacksInTheInventory) {
    Catalogue(Pack(100, 10, 0));
    backend.On("POST", kBuyPath, FakeReply::Ok(Bought(1, 5)));
    Coins(500);
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(BuyOnce(cell));
    ui.PressBack();
    ASSERT_TRUE(Await([&] { return PopUp() == nullptr; }));
    EXPECT_EQ(root->inventoryPacksCount, 1);
    EXPECT_EQ(backend.CountTo("PUT", kOpenPath), 0u);
}

// A refusal with the backend's stock refreshes the cell's stock, so the picker
// stops where the backend's does; a 401 changes nothing. Neither takes coins
// or opens the pop-up.
struct RefusalCase {
    const char* name;
    int httpStatus;
    int remaining;
    const char* quantityAfterPlus;
};
class Refusal : public StorePurchaseTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, LeavesTheBalanceAndTakesTheBackendsStock) {
    const RefusalCase& c = GetParam();
    Catalogue(Pack(10, 10, 0));
    FakeReply refused = FakeReply::Raw(
        c.httpStatus, platform::DumpJson(Json{{"status", c.httpStatus}, {"message", "no"}, {"data", nullptr},
                                              {"error_object", {{"pack_count", 10}, {"pack_sold_count", 8},
                                                                {"pack_used_count", 0}}}}));
    backend.On("POST", kBuyPath, refused);
    Coins(1000);
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(cell, "BuyButton"));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(Await([&] { return backend.CountTo("POST", kBuyPath) == 1 && !cell->InFlight(); }));
    h.Step(0.2);
    EXPECT_EQ(cell->remainingPacks, c.remaining);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(Coins(), 1000);
    for (int i = 0; i < 3; ++i) Tap(cell, "Plus");
    EXPECT_EQ(Text(cell, &StorePackItem::quatityText), c.quantityAfterPlus);
}
INSTANTIATE_TEST_SUITE_P(Answers, Refusal,
                         ::testing::Values(RefusalCase{"Stock400", 400, 2, "2"},
                                           RefusalCase{"Expired401", 401, 10, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A brand in the special look restyles the store while its list is open; the
// regular look comes back when the list goes.
TEST_F(StorePurchaseTest, ClosingASpecialBrandBringsBackTheRegularLook) {
    Catalogue(Pack(10, 10, 0), "2");
    StorePackItem* cell = OpenPack();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(static_cast<int>(root->themeType), 2);
    ASSERT_EQ(engine::Object::FindObjectsOfType<StorePackScrollView>(true).size(), 1u);
    UIManager::Instance()->BackToPreviousScreen();
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectsOfType<StorePackScrollView>(true).empty(); }));
    h.Step(0.1);
    EXPECT_EQ(static_cast<int>(root->themeType), 1);
}

// A cover purchase tells the card hunt, when there is one, the counts the
// backend holds afterwards, once; its own counts grown by the purchase when the
// backend's cannot be had. A refused purchase tells it nothing.
struct CoverCase {
    const char* name;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
    bool huntPresent;
    FakeReply purchase;
    FakeReply held;
    int told;  // times the hunt heard of it
    CoversDetails counts;
};
class CoverPurchase : public StorePurchaseTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverPurchase, TellsTheHuntItsCounts) {
    const CoverCase& c = GetParam();
    AppConfig::Instance()->purchaseCover = backend.Url("/hunt/purchase");
    AppConfig::Instance()->GetUserCovers = backend.Url("/hunt/covers");
    backend.On("POST", "/hunt/purchase", c.purchase);
    backend.On("GET", "/hunt/covers", c.held);
    Coins(1000);
    std::vector<CoversDetails> told;
    if (c.huntPresent) {
        HuntCovers::Current().covers = [] { return CoversDetails{.b_cvrs = 3, .i_cvrs = 1}; };
        HuntCovers::Current().setCovers = [&](const CoversDetails& counts) { told.push_back(counts); };
    }
    // A cell of the covers store, filled as its list fills it (the covers' price kind copied over).
    auto prefab = h.Engine().GetResources().Load<engine::Prefab>(StorePackItem::kPrefab);
    ASSERT_NE(prefab, nullptr);
    engine::Object* shown = engine::Instantiate(*prefab, topCanvas);
    engine::RectTransform::Of(shown)->anchoredPosition = {0, 0};
    auto* cell = shown->GetComponent<StorePackItem>();
    ASSERT_NE(cell, nullptr);
    auto pack = platform::FromJson<PackDetail>(platform::DumpJson(
        Json{{"_id", "cv1"}, {"nm", "Sleeves"}, {"price", 50}, {"price_typ", 1}, {"b_cvrs", 2}, {"desc", "Two sleeves"}}));
    ASSERT_TRUE(pack.has_value());
    cell->SetData(*pack, "", ShellRoot::GetSceneHandler(), nullptr, false, EPackType::CardHunterPacks);
    h.Step(0.2);
    ASSERT_TRUE(Tap(cell, "Plus"));
    ASSERT_EQ(cell->quantity, 2);
    ASSERT_TRUE(Tap(cell, "BuyButton"));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(Await([&] { return backend.CountTo("POST", "/hunt/purchase") == 1 && !cell->InFlight(); }));
    h.RunUntilReal([] { return false; }, 0.5);
    EXPECT_EQ(backend.LastTo("POST", "/hunt/purchase").body,
              R"({"attributes":{"item_id":"cv1","type":"combo","purchase_type":"coins","quantity":2}})");
    ASSERT_EQ(static_cast<int>(told.size()), c.told);
    EXPECT_EQ(backend.CountTo("GET", "/hunt/covers"), c.huntPresent && c.told > 0 ? 1u : 0u)
        << "no hunt, or nothing bought: nothing to ask";
    if (!told.empty()) {
        EXPECT_EQ(told[0].b_cvrs, c.counts.b_cvrs);
        EXPECT_EQ(told[0].i_cvrs, c.counts.i_cvrs);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Answers, CoverPurchase,
    ::testing::Values(CoverCase{"Bought", true, FakeReply::Ok(), FakeReply::Ok(Json{{"b_cvrs", 9}, {"i_cvrs", 1}}), 1,
                                {.b_cvrs = 9, .i_cvrs = 1}},
                      CoverCase{"BoughtCountsUnavailable", true, FakeReply::Ok(), FakeReply::Dropped(), 1,
                                {.b_cvrs = 3 + 2 * 2, .i_cvrs = 1}},
                      CoverCase{"Refused", true, FakeReply::Status(400, "You do not have enough coins."),
                                FakeReply::Ok(Json{{"b_cvrs", 9}, {"i_cvrs", 1}}), 0, {}},
                      CoverCase{"NoHunt", false, FakeReply::Ok(), FakeReply::Ok(Json{{"b_cvrs", 9}, {"i_cvrs", 1}}), 0,
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
