/*
 * Covers the store's pack cell from picker limits to its turning back, the texts built for it, the
 * ordering rules of the catalogue, and the store screen as opened with or without a link. The cell
 * tests put coins in the user model, fill a cell made from its prefab, tap its children by scene
 * path and read texts and flags straight off its fields. The screen tests script the backend's
 * brand, coin and pack replies first and create the screen afterwards, because it loads from those
 * replies. Both fixtures build on RootSvcTest, whose root, backend, mainCanvas and harness h they
 * share.
 */
#include <ostream>
#include <string>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/screens/DataTable.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/home/HomeRecords.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"
#include "store/StoreView.h"
#include "support/UiDriver.h"
#include "ui/RemoteImageBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/root/RootSvcFixture.h"

namespace {

using platform::Json;
using test::FakeReply;
using test::PathOf;

// Looks the text up at the moment of the call, so an expectation follows whichever language is set
// when the test body runs.
std::string Loc(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values, which the bytes of non-ASCII letters can be where char is signed.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A price_typ of 1 sells for coins; the money case in PricesAndStates changes it to 2. The stock
// is cnt less sold_cnt, so CoinPack(10, 5, 5) is a sold-out pack and CoinPack(10, 5) has five
// left.
PackDetail CoinPack(double price, int cnt, int sold = 0) {
    PackDetail p;
    p._id = "pk1";
    p.nm = "Legends";
    p.price = price;
    p.price_typ = 1;
    p.cnt = cnt;
    p.sold_cnt = sold;
    p.no_of_cards = 5;
    return p;
}

// The registered pack cell on the main canvas, tapped like a person would.
class StoreCellTest : public RootSvcTest {
protected:
    // Puts a filled cell on the main canvas. The coins go into the user model shared by the whole
    // root, so a second call changes the balance for the cells made before it as well.
    StorePackItem* Cell(const PackDetail& pack, int64_t coins, EPackType type = EPackType::Regular) {
        // Set ahead of SetData, so that the cell already finds this balance when it is filled.
        root->dataHandler->userDataModel->score.coins = coins;
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(StorePackItem::kPrefab);
        engine::Object* o = engine::Instantiate(*prefab, mainCanvas);
        auto* cell = o->GetComponent<StorePackItem>();
        cell->SetData(pack, "Home", nullptr, nullptr, false, type);
        h.Step(0.1);
        return cell;
    }
    // The result of a tap is dropped because cases tap more often than the picker can follow:
    // Stock3 taps five times, and only the first two raise the quantity.
    void Plus(StorePackItem* cell, int taps) {
        for (int i = 0; i < taps; ++i) ui.Tap(PathOf(cell->GetObject()) + "/Views/Plus");
    }
    static bool PlusOn(StorePackItem* cell) { return cell->plus->interactable; }
    // A hidden popup counts as no message, whatever text is still left in its label.
    static std::string Message(StorePackItem* cell) {
        return cell->popup->ActiveSelf() ? cell->popupText->text : std::string();
    }
    test::UiDriver ui{h};
};

// One pack of a list shows its back at a time, except in the tour, where each
// cell turns on its own. Two cells of one parent, one above the other.
struct FlipCase {
    const char* name;
    // googletest finds this by argument-dependent lookup and prints a failing parameter by its
    // name instead of as raw bytes.
    friend void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }
    // Goes into the user model's on_boarding: 0 is a user still in the tour, 1 one who is through
    // it.
    int onBoarding;
    bool firstStaysTurned;
};
class Flip : public StoreCellTest, public ::testing::WithParamInterface<FlipCase> {};

// Turns the first cell, then the second, and checks that the second shows its back in both cases
// while the first follows the parameter.
TEST_P(Flip, TurningASecondPackTurnsTheFirstBackOutsideTheTour) {
    // Set before the cells are made, so both are filled and turned under the same tour state.
    root->dataHandler->userDataModel->on_boarding = GetParam().onBoarding;
    StorePackItem* first = Cell(CoinPack(10, 5), 1000);
    StorePackItem* second = Cell(CoinPack(10, 5), 1000);
    // Both objects come from one prefab under one parent, so they need names of their own for
    // PathOf to lead a tap to the right one.
    first->GetObject()->SetName("First");
    second->GetObject()->SetName("Second");
    // Moves the cells 960 units apart, so that neither lies over the other's flip button.
    engine::RectTransform::Of(first->GetObject())->anchoredPosition = {0, 480};
    engine::RectTransform::Of(second->GetObject())->anchoredPosition = {0, -480};
    // Lets a frame pass with the new positions before the first tap is aimed.
    h.Frame();
    ASSERT_TRUE(ui.Tap(PathOf(first->GetObject()) + "/Views/FlipButton"));
    // Turning is animated; half a second brings it past the point where front and back change
    // places.
    h.Step(0.5);
    ASSERT_TRUE(first->flipBackObject->ActiveSelf());
    ASSERT_TRUE(ui.Tap(PathOf(second->GetObject()) + "/Views/FlipButton"));
    h.Step(0.5);
    EXPECT_TRUE(second->flipBackObject->ActiveSelf());
    EXPECT_FALSE(second->flipObject->ActiveSelf());
    EXPECT_EQ(first->flipBackObject->ActiveSelf(), GetParam().firstStaysTurned);
    // Front and back must be opposites. Checking both catches a cell that shows the two at once or
    // neither.
    EXPECT_EQ(first->flipObject->ActiveSelf(), !GetParam().firstStaysTurned);
    EXPECT_EQ(first->isFlipped, GetParam().firstStaysTurned);
}

INSTANTIATE_TEST_SUITE_P(Users, Flip,
                         ::testing::Values(FlipCase{"Registered", 1, false}, FlipCase{"InTheTour", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tour's pack loads its own frame and icon; a list's cell leaves that to its grid.
TEST_F(StoreCellTest, OnlyTheTourPackLoadsItsOwnPictures) {
    // The two addresses serve the same fixture picture. Only which address a cell asks for matters
    // here, not what is drawn.
    backend.On("GET", "/art/frame.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
    backend.On("GET", "/art/icon.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
    PackDetail pack = CoinPack(10, 5);
    pack.a_shp_img = backend.Url("/art/frame.png");
    pack.a_bnr_img = backend.Url("/art/icon.png");

    StorePackItem* listed = Cell(pack, 1000);
    // The condition never holds, so this waits the full 0.3 seconds of real time, in which an
    // unwanted request would show up.
    h.RunUntilReal([] { return false; }, 0.3);
    // Asked or not is read off the pictures themselves: the two loads run side by side, so the frame's
    // request may still be on its way when the icon has come.
    EXPECT_EQ(listed->itemIconImage->_CurrentRequestedURL, "");
    // An empty requested address means that the image was never told to load anything.
    EXPECT_EQ(listed->itemFrameImage->_CurrentRequestedURL, "");
    EXPECT_TRUE(listed->shineObject->ActiveSelf());

    // Refills the same cell, now with the tour flag true. The shine that was still on above must
    // go off as a result of this call.
    listed->SetData(pack, "OnBoarding", nullptr, nullptr, true, EPackType::Regular);
    ASSERT_TRUE(h.RunUntilReal([&] { return !listed->shineObject->ActiveSelf(); }, 5)) << "the shine goes once the icon is in";
    // The bound admits no request at all too; only a repeated load breaks it.
    EXPECT_LE(backend.CountTo("GET", "/art/icon.png"), 1u) << "once at most";
    EXPECT_EQ(listed->itemIconImage->_CurrentRequestedURL, pack.a_bnr_img);
    EXPECT_EQ(listed->itemFrameImage->_CurrentRequestedURL, pack.a_shp_img);
}

// The picker stops at the stock, at twenty, or at what the coins pay for, and says which.
struct PickerCase {
    const char* name;
    double price;
    int stock;
    int64_t coins;
    // The quantity starts at 1, so reaching n takes n - 1 taps; any further taps check that the
    // limit holds.
    int taps;
    int quantity;
    // A function and not a string, because the parameters are built before any fixture is set up,
    // while the localized text has to be read during the test.
    std::string (*message)();
    EPackType type = EPackType::Regular;
};
class Picker : public StoreCellTest, public ::testing::WithParamInterface<PickerCase> {};

// Checks the quantity, the message and both buttons at the limit. Minus must stay on, since every
// case ends above one.
TEST_P(Picker, StopsAtTheFirstLimit) {
    const PickerCase& c = GetParam();
    StorePackItem* cell = Cell(CoinPack(c.price, c.stock), c.coins, c.type);
    Plus(cell, c.taps);
    EXPECT_EQ(cell->quatityText->text, std::to_string(c.quantity));
    EXPECT_EQ(Message(cell), c.message());
    EXPECT_FALSE(PlusOn(cell));
    EXPECT_TRUE(cell->minus->interactable);
}
// In Stock3, 1 + 2 taps reach the stock of 3 and the other three change nothing. In Stock30, 25
// taps would lead to 26, but twenty stops them. In CoinsForTwo, 200 coins at 100 each pay for two.
// CoversCoinsForTwo taps just once, which shows that the message comes on reaching the limit and
// not on a tap beyond it.
INSTANTIATE_TEST_SUITE_P(
    Limits, Picker,
    ::testing::Values(
        PickerCase{"Stock3", 10, 3, 100000, 5, 3,
                   [] {
                       return Upper(Loc("Requiredquantityof")) + " " + Upper(Loc("Packs")) + " " +
                              Upper(Loc("isnotavailable")) + ".";
                   }},
        PickerCase{"Stock30", 10, 30, 100000, 25, 20,
                   [] { return Loc("maximumPurchaselimit") + " 20 " + Upper(Loc("Packs")) + "."; }},
        PickerCase{"CoinsForTwo", 100, 30, 200, 3, 2, [] { return Upper(Loc("DontHaveEnoughMoney")); }},
        // Covers know no stock: coins and twenty decide.
        PickerCase{"CoversCoinsForTwo", 100, 0, 200, 1, 2, [] { return Upper(Loc("DonthaveEnoughcoinsforCovers")); },
                   EPackType::CardHunterPacks},
        PickerCase{"CoversTwenty", 1, 0, 100000, 25, 20,
                   [] { return Loc("maximumPurchaselimit") + " 20 " + Upper(Loc("Covers")); }, EPackType::CardHunterPacks}),
    [](const auto& info) { return std::string(info.param.name); });

// Minus brings the quantity down to one and the coin message goes once it is paid for.
TEST_F(StoreCellTest, MinusComesBackToOne) {
    // 200 coins at 100 each pay for exactly two, so the first plus already reaches the limit and
    // brings up the coin message.
    StorePackItem* cell = Cell(CoinPack(100, 30), 200);
    engine::RectTransform* quantity = engine::RectTransform::Of(cell->quatityText->GetObject());
    Plus(cell, 1);
    // Read straight after the tap, before time is stepped on, because the punch has died away 0.3
    // seconds later.
    EXPECT_GT(quantity->localScale.x, 1.01f) << "the quantity punches as it changes";
    h.Step(0.3);
    EXPECT_FLOAT_EQ(quantity->localScale.x, 1.0f);
    // The quantity is already 2 and must stay there. If this tap counted, the single minus below
    // would end at 2 instead of 1.
    Plus(cell, 1);
    ui.Tap(PathOf(cell->GetObject()) + "/Views/Minus");
    EXPECT_EQ(cell->quatityText->text, "1");
    EXPECT_EQ(Message(cell), "");
    EXPECT_TRUE(PlusOn(cell));
    EXPECT_FALSE(cell->minus->interactable);
}

// What a cell shows for its price kind and stock.
TEST_F(StoreCellTest, PricesAndStates) {
    // A price of 0 makes a pack free: the label replaces the price, the coin icon goes, and only
    // one can be taken although five are in stock.
    StorePackItem* free = Cell(CoinPack(0, 5), 10);
    EXPECT_EQ(free->coinPurchaseValueText->text, Upper(Loc("Free")));
    EXPECT_FALSE(free->coinIcon->ActiveSelf());
    EXPECT_FALSE(PlusOn(free));
    // The flag lives on the cell and outlasts SetData, which has to run again for the label to
    // change to CLAIMED.
    free->isFreePackClaimed = true;
    free->SetData(CoinPack(0, 5), "Home", nullptr, nullptr, false, EPackType::Regular);
    EXPECT_EQ(free->coinPurchaseValueText->text, "CLAIMED");
    EXPECT_FALSE(free->canPurchase);

    PackDetail money = CoinPack(4.99, 5);
    // Price type 2 sells for money: the price moves to the other label, the coin panel goes, and
    // the purchase type becomes IAP.
    money.price_typ = 2;
    StorePackItem* paid = Cell(money, 10);
    EXPECT_EQ(paid->pricePurchaseValueText->text, "$4.99");
    EXPECT_FALSE(paid->coinPanel->ActiveSelf());
    EXPECT_EQ(paid->purchaseType, PurchaseType::IAP);

    // Five made and five sold leave none, which hides the quantity and blocks the purchase
    // although 1000 coins would pay for it.
    StorePackItem* gone = Cell(CoinPack(10, 5, 5), 1000);
    EXPECT_TRUE(gone->soldOutPanel->ActiveSelf());
    EXPECT_FALSE(gone->canPurchase);
    EXPECT_FALSE(gone->quatityText->GetObject()->ActiveSelf());
}

// The arguments are the hours of VIP time and the percentage of extra coins. From 24 hours on,
// whole days are shown: 30 hours give 1 day with the remaining 6 dropped, 48 give 2. Without VIP
// time the text is empty, even with a percentage.
TEST_F(StoreCellTest, VipBadgeTexts) {
    const std::string gold = " <color=#FFE673FF>";
    EXPECT_EQ(StorePackItem::VipBadgeText(0, 10), "");
    EXPECT_EQ(StorePackItem::VipBadgeText(30, 0), Loc("VipAccessFor") + gold + "1 " + Loc("Day") + "</color>");
    EXPECT_EQ(StorePackItem::VipBadgeText(48, 0), Loc("VipAccessFor") + gold + "2 " + Loc("Days") + "</color>");
    EXPECT_EQ(StorePackItem::VipBadgeText(5, 0), Loc("VipAccessFor") + gold + "5 " + Loc("Hours") + "</color>");
    std::string hours = Upper(Loc("VIPAccessWithHoursAndCoins"));
    // The localized template marks the hours with @ and the percentage with #. A template that
    // lacks a mark makes replace throw std::out_of_range and fails the test.
    hours.replace(hours.find('@'), 1, "12");
    hours.replace(hours.find('#'), 1, "10%");
    EXPECT_EQ(StorePackItem::VipBadgeText(12, 10), hours);
    EXPECT_EQ(StorePackItem::VipBadgeText(72, 5), Loc("VipAccessFor") + gold + "3 " + Loc("Days") + "</color>& " +
                                                       Loc("Get") + "<color=#FFE673FF> 5% </color> " + Loc("MoreCoins"));
}

// The text is cut at the last blank within its first 35 letters, even when it is shorter than
// that: "Five cards" becomes "Five...". A text without a blank stays whole. In the Cyrillic case
// 35 bytes would end inside the third word, whereas 35 letters keep the first four.
TEST(StorePackTexts, ShortDescription) {
    const struct {
        std::string desc, shown;
    } cases[] = {
        {"Five cards of the legends of the game, signed", "Five cards of the legends of the..."},
        {"Five cards", "Five..."},
        {"Legendary", "Legendary"},
        {"", ""},
        // Thirty-five letters, not bytes: the Cyrillic text is cut at its last blank within them.
        {"Пять карточек легенд игры, подписанных игроками", "Пять карточек легенд игры,..."},
    };
    for (const auto& c : cases) EXPECT_EQ(StorePackItem::ShortDescription(c.desc), c.shown) << c.desc;
}

TEST_F(StoreCellTest, NoDataTextsFollowTheLanguage) {
    const struct {
        const char* language;
        EPackType type;
        const char* text;
    } cases[] = {
        {"English", EPackType::BattlePacks, "Battle Packs\nare not available"},
        {"English", EPackType::ContestPacks, "Contest Packs\nare not available"},
        {"English", EPackType::CardHunterPacks, "Card Hunter Packs\nare not available"},
        {"English", EPackType::BoxPacks, "Box Packs\nare not available"},
        {"English", EPackType::Regular, "Packs\nare not available"},
        {"German", EPackType::Regular, "Packs\nsind nicht verfügbar"},
        {"French", EPackType::BattlePacks, "Les paquets de combat\nne sont pas disponibles"},
    };
    for (const auto& c : cases) {
        LocalizationManager::Instance().SetLanguague(c.language);
        EXPECT_EQ(StorePackScrollView::NoDataText(c.type), c.text) << c.language;
    }
    // The language is held by a shared instance, so it is put back for the tests that run after
    // this one.
    LocalizationManager::Instance().SetLanguague("English");
}

// Brands of equal ord must keep their given order: 2, 1, 2, 1 for b0 to b3 gives b1, b3, b0, b2.
// Of the two VIP brand lists the longer one is taken, and at one against one the pack list wins.
TEST(StoreCatalogueRules, BalanceOrderAndVipTie) {
    std::vector<BrandDetail> brands(4);
    const int ords[] = {2, 1, 2, 1};
    for (size_t i = 0; i < brands.size(); ++i) {
        brands[i]._id = "b" + std::to_string(i);
        brands[i].ord = ords[i];
    }
    StoreCatalogue::OrderBrands(brands);
    std::vector<std::string> ids;
    for (const BrandDetail& b : brands) ids.push_back(b._id);
    EXPECT_EQ(ids, (std::vector<std::string>{"b1", "b3", "b0", "b2"}));
    BrandData data;
    data.brands = brands;
    data.vip_pack_brand_ids = {"b0"};
    data.vip_box_brand_ids = {"b1"};
    ASSERT_EQ(StoreCatalogue::VipBrands(data).size(), 1u);
    EXPECT_EQ(StoreCatalogue::VipBrands(data)[0]._id, "b0");
    data.vip_box_brand_ids = {"b1", "b2"};
    EXPECT_EQ(StoreCatalogue::VipBrands(data).size(), 2u);
}

// The store screen with scene data: the deep links, an empty brand list and the
// gate that shows the store only when brands and coins both came.
class StoreLinkTest : public RootSvcTest {
protected:
    // Scripts the replies the store loads from. Only the pack brands vary between tests;
    // coinsDelay holds back the coin bundles alone, so brands can arrive first.
    void Catalogue(Json packBrandIds, double coinsDelay = 0) {
        Json brands = Json::array({{{"_id", "b1"}, {"nm", "Classic"}, {"ord", 1}},
                                   {{"_id", "b2"}, {"nm", "Legends"}, {"ord", 2}}});
        backend.On("GET", "/store/brands",
                   FakeReply::Ok({{"brands", brands}, {"pack_brand_ids", std::move(packBrandIds)},
                                  {"box_brand_ids", Json::array()}, {"vip_pack_brand_ids", Json::array()},
                                  {"vip_box_brand_ids", Json::array()}}));
        FakeReply coins = FakeReply::Ok(Json::array({{{"_id", "cb1"}, {"nm", "Bag"}, {"no_of_coins", 10}}}));
        coins.delaySeconds = coinsDelay;
        backend.On("GET", "/catalog/v2/coinBundle", coins);
        // Answers any brand with the same two packs, pk0 before pk1, which is the order a link has
        // to change to bring pk1 forward.
        backend.On("GET", "/store/packMeta",
                   FakeReply::Ok(Json::array({{{"_id", "pk0"}, {"nm", "A"}}, {{"_id", "pk1"}, {"nm", "B"}}})));
    }
    // Needs Catalogue to have run. Returns null when no StoreView came up, so callers assert on
    // the result before using view.
    StoreView* Open(OptionalTable data) {
        // Cleared first, so that the wait below cannot be met by a screen opened earlier.
        view = nullptr;
        UIManager::Instance()->CreateScreen(StoreView::kPrefab, ScreenId::Store, std::move(data), mainCanvas, nullptr,
                                            [&](BaseView* shown) { view = dynamic_cast<StoreView*>(shown); });
        EXPECT_TRUE(Await([&] { return view && view->storeShown; }));
        return view;
    }
    static OptionalTable Link(int tab, const std::string& t, const std::string& bId, const std::string& pId) {
        Others link;
        link.t = t;
        link.bId = bId;
        link.pId = pId;
        return DataTable{{"loadTab", tab}, {"Data", link}};
    }
    StoreView* view = nullptr;
};

// A pack link opens its brand; the linked pack comes first only when a contest sent the user.
struct PackLinkCase {
    const char* drivenFrom;
    const char* first;
    bool highlighted;
};
class PackLink : public StoreLinkTest, public ::testing::WithParamInterface<PackLinkCase> {};

// Follows a link to pack pk1 of brand b2 and checks the brand list, the request sent for its
// packs, and the order of the pack list.
TEST_P(PackLink, OpensTheBrandWithTheContestsPackInFront) {
    Catalogue(Json::array({"b1", "b2"}));
    root->storeDriven = GetParam().drivenFrom;
    ASSERT_NE(Open(Link(0, "store_packs", "b2", "pk1")), nullptr);
    ASSERT_EQ(view->packsList.size(), 2u);
    // By ord b2 would stand second; the link is what brings it to the front, in both cases.
    EXPECT_EQ(view->packsList[0]._id, "b2");
    EXPECT_TRUE(view->packsList[0].isHighlight);
    // Exactly one request: the packs of the linked brand are fetched, those of b1 are not.
    ASSERT_TRUE(Await([&] { return backend.CountTo("GET", "/store/packMeta") == 1; }));
    EXPECT_NE(backend.LastTo("GET", "/store/packMeta").target.find("brandId=b2"), std::string::npos);
    StorePackScrollView* list = nullptr;
    // The list object can exist before its packs have arrived, so the wait asks for both.
    ASSERT_TRUE(Await([&] {
        auto lists = engine::Object::FindObjectsOfType<StorePackScrollView>();
        list = lists.empty() ? nullptr : lists[0];
        return list != nullptr && !list->items.empty();
    }));
    EXPECT_EQ(list->items[0]._id, GetParam().first);
    EXPECT_EQ(list->items[0].isHighlight, GetParam().highlighted);
}
INSTANTIATE_TEST_SUITE_P(From, PackLink,
                         ::testing::Values(PackLinkCase{"ClickOnContest", "pk1", true},
                                           PackLinkCase{"ClickOnTopRight", "pk0", false}),
                         [](const auto& info) { return std::string(info.param.drivenFrom); });

// Tab 2 is the coin tab. An item id that matches no bundle must neither keep the tab from opening
// nor highlight or load anything on the packs side.
TEST_F(StoreLinkTest, ACoinLinkWithAnUnknownItemSelectsItsTabOnly) {
    Catalogue(Json::array({"b1", "b2"}));
    ASSERT_NE(Open(Link(2, "store_coins", "", "nothing")), nullptr);
    EXPECT_EQ(view->currentTab, 2);
    h.Step(0.3);
    // The linked tab's toggle is the one on, and its list the one shown.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->allTabs[static_cast<size_t>(i)]->IsOn(), i == 2) << i;
    EXPECT_TRUE(view->coinsTableView->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(view->packsTableView->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(backend.CountTo("GET", "/store/packMeta"), 0u);
    for (const BrandDetail& b : view->packsList) EXPECT_FALSE(b.isHighlight);
}

TEST_F(StoreLinkTest, NoPackBrandsLeaveThePacksTabEmpty) {
    Catalogue(Json::array());
    ASSERT_NE(Open(std::nullopt), nullptr);
    EXPECT_TRUE(view->packsList.empty());
}

TEST_F(StoreLinkTest, TheStoreShowsOnlyWhenBothListsCame) {
    Catalogue(Json::array({"b1"}), 1.0);
    // Creates the screen directly because Open waits until the store is shown, and the state
    // before that is what is checked here.
    UIManager::Instance()->CreateScreen(StoreView::kPrefab, ScreenId::Store, std::nullopt, mainCanvas, nullptr,
                                        [&](BaseView* shown) { view = dynamic_cast<StoreView*>(shown); });
    // The coins come a second later than the brands, which leaves a span where brandLoaded is set
    // and the store must still be hidden.
    ASSERT_TRUE(Await([&] { return view && view->brandLoaded; }));
    EXPECT_FALSE(view->coinsLoaded);
    EXPECT_FALSE(view->storeShown);
    ASSERT_TRUE(Await([&] { return view->storeShown; }));
    EXPECT_TRUE(view->coinsLoaded);
}

}  // namespace
