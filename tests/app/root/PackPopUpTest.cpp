// The pack offer pop-up: chase-card packs of a collection and the covers store,
// sized by the number of packs, emptied by a failed request, closed by its
// button and by the back key.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RootSvcFixture.h"
#include "app/alerts/AlertView.h"
#include "app/root/AndroidBack.h"
#include "app/root/ShellRoot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/hunt/HuntRecords.h"
#include "platform/text/Text.h"
#include "store/GridStorePack.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"
#include "support/UiDriver.h"

namespace {

using Json = platform::Json;
using test::FakeReply;
using V2 = engine::Vector2;

// The id follows from the name ("Sleeve" becomes "id-Sleeve"), which lets a purchase body be
// checked against it. The two counts decide which cover filter keeps the pack.
Json Pack(const std::string& name, int sleeves = 0, int covers = 0) {
    return Json{{"_id", "id-" + name}, {"nm", name}, {"b_cvrs", sleeves}, {"i_cvrs", covers}, {"price_type", 2}};
}

// Names count from 1, so three packs are "Pack 1" to "Pack 3". A count of 0 gives an empty array,
// not a null value.
Json Packs(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(Pack("Pack " + std::to_string(i + 1)));
    return list;
}

// The helpers look the pop-up up again on each call instead of keeping a pointer, because the
// tests open and close it while they run.
class PackPopUp : public RootSvcTest {
protected:
    void SetUp() override {
        RootSvcTest::SetUp();
        // This path has to match the one ServeCovers answers, or the covers request finds no
        // reply.
        AppConfig::Instance()->storeUrl = backend.Url("/covers");
    }
    engine::Object* PopUp() { return topCanvas->Find(StorePackScrollView::kPopUpName); }
    // A pop-up already marked for destruction counts as closed, even if the canvas still finds it
    // by name.
    StorePackScrollView* List() {
        engine::Object* popup = PopUp();
        return popup && !popup->IsDestroying() ? popup->GetComponent<StorePackScrollView>() : nullptr;
    }
    // Gives null if any link is missing: the list, its grid, the holder or the holder's root. A
    // holder exists only for a visible cell, so an index scrolled out of view also gives null.
    StorePackItem* Cell(int index) {
        StorePackScrollView* list = List();
        GridStorePack* grid = list ? list->gridStorePack.Get() : nullptr;
        MyStorePackViewsHolder* holder = grid ? grid->GetItemViewsHolderIfVisible(index) : nullptr;
        return holder && holder->root ? holder->root->GetObject()->GetComponent<StorePackItem>() : nullptr;
    }
    // The names the pack cells show, in list order.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        StorePackScrollView* list = List();
        GridStorePack* grid = list ? list->gridStorePack.Get() : nullptr;
        if (!grid) return names;
        // Cells out of view are skipped, so the result can be shorter than the list. The tests
        // stay at four packs or fewer, which lets them compare it with the whole list.
        for (int i = 0; i < grid->GetItemsCount(); ++i)
            if (StorePackItem* cell = Cell(i); cell && cell->packName) names.push_back(cell->packName->text);
        return names;
    }
    // The chase-card reply is a bare array, while the covers reply wraps its list under "combo".
    void ServeChasePacks(const Json& packs) { backend.On("GET", "/store/packMeta", FakeReply::Ok(packs)); }
    void ServeCovers(const Json& packs) {
        backend.On("GET", "/covers", FakeReply::Ok(Json{{"combo", packs}, {"freeTime", 30}}));
    }
    // The type picks the endpoint: Regular asks /store/packMeta and CardHunterPacks asks /covers.
    // A test must serve the matching route before it calls this.
    void Open(EPackType type, CoverType cover = CoverType::none, std::function<void()> closed = nullptr) {
        root->ShowPopUp("col7", true, type, nullptr, std::move(closed), cover);
    }
    // Waits for the spinner to stop, which happens after a good reply and after a failed one
    // alike. Tests step at least a frame afterwards before they read the cells.
    bool Answered() { return Await([&] { return !root->IsLoaderIsRunning(); }); }
};

struct SizeRow {
    std::string name;
    // GoogleTest finds this friend by argument lookup and prints the row's name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }
    int packs;
    V2 frame;
    V2 scroll;
};

class PopUpSizes : public PackPopUp, public ::testing::WithParamInterface<SizeRow> {};

// Only a count of exactly one takes the small sizes; zero packs share the large ones with three.
// Frame, pattern and mask must agree, while the scroll area is 20 units narrower than they are
// (880 against 900).
TEST_P(PopUpSizes, OnePackUsesTheOneItemSizesAnyOtherCountTheLargerOnes) {
    const SizeRow& row = GetParam();
    ServeChasePacks(Packs(row.packs));
    Open(EPackType::Regular);
    ASSERT_TRUE(Answered());
    h.Frame();
    StorePackScrollView* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_Frame->sizeDelta, row.frame);
    EXPECT_EQ(list->m_Pattern->sizeDelta, row.frame);
    EXPECT_EQ(list->m_Mask->sizeDelta, row.frame);
    EXPECT_EQ(list->m_Scroll->sizeDelta, row.scroll);
    EXPECT_EQ(ShownNames().size(), static_cast<size_t>(row.packs));
    // The text is active for an empty list only, so the "None" row is the one that expects it.
    EXPECT_EQ(list->wipText->GetObject()->ActiveSelf(), row.packs == 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, PopUpSizes,
                         ::testing::Values(SizeRow{"One", 1, {900, 760}, {880, 600}},
                                           SizeRow{"None", 0, {900, 1153}, {880, 1100}},
                                           SizeRow{"Three", 3, {900, 1153}, {880, 1100}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PackPopUp, ChaseCardPacksOfTheCollectionAreListedOverTheScreenWithTheirTitle) {
    ServeChasePacks(Json::array({Pack("Gold"), Pack("Silver")}));
    // Created before the pop-up, so the sibling index comparison shows that the pop-up is placed
    // above what was already on the canvas.
    engine::Object* earlier = engine::Object::Create("Earlier", topCanvas);
    Open(EPackType::Regular);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_GT(PopUp()->GetSiblingIndex(), earlier->GetSiblingIndex());
    // Checked before waiting for the reply: the spinner has to run as soon as the pop-up opens.
    EXPECT_TRUE(root->IsLoaderIsRunning());
    ASSERT_TRUE(Answered());
    h.Frame();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Gold", "Silver"}));
    EXPECT_EQ(List()->titleText->text, LocalizationManager::Instance().GetText("chasecard"));
    const test::FakeRequest request = backend.LastTo("GET", "/store/packMeta");
    // Each parameter is searched for on its own, so their order in the query does not matter.
    EXPECT_NE(request.target.find("col_id=col7"), std::string::npos) << request.target;
    EXPECT_NE(request.target.find("l=100"), std::string::npos) << request.target;
    EXPECT_NE(request.target.find("vip=false"), std::string::npos) << request.target;
}

TEST_F(PackPopUp, TheHomeInsertsOpenTheChaseCardPopUpOfTheirCollection) {
    ServeChasePacks(Json::array({Pack("Gold")}));
    // This static entry takes only the collection id. Using "col9" rather than the "col7" of Open
    // shows that the id given here is the one that reaches the request.
    ShellRoot::ShowPacksPopUp("col9");
    ASSERT_NE(PopUp(), nullptr);
    ASSERT_TRUE(Answered());
    h.Frame();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Gold"}));
    EXPECT_NE(backend.LastTo("GET", "/store/packMeta").target.find("col_id=col9"), std::string::npos);
}

struct CoverRow {
    std::string name;
    friend void PrintTo(const CoverRow& row, std::ostream* os) { *os << row.name; }
    CoverType cover;
    std::vector<std::string> shown;
    std::string titleKey;
};

class CoverPopUp : public PackPopUp, public ::testing::WithParamInterface<CoverRow> {};

TEST_P(CoverPopUp, CoversAreFilteredByTheirKindUnderAnUpperCaseTitle) {
    const CoverRow& row = GetParam();
    // The four packs hold the four combinations of the two counts. baseCover keeps those with
    // sleeves (Sleeve, Both), insertCover those with covers (Hard, Both), and none keeps them all,
    // even the one with neither.
    ServeCovers(Json::array({Pack("Sleeve", 2, 0), Pack("Hard", 0, 1), Pack("Both", 1, 1), Pack("Neither")}));
    Open(EPackType::CardHunterPacks, row.cover);
    ASSERT_TRUE(Answered());
    h.Frame();
    EXPECT_EQ(ShownNames(), row.shown);
    // Cover titles are put in upper case, unlike the chase-card title, which is shown just as the
    // localization returns it.
    EXPECT_EQ(List()->titleText->text, platform::Text::ToUpper(LocalizationManager::Instance().GetText(row.titleKey)));
    EXPECT_EQ(List()->packType, EPackType::CardHunterPacks);
    // Cover packs show their own price kind.
    for (const PackDetail& pack : List()->items) EXPECT_EQ(pack.price_typ, 2);
    // Filtering must work on the one list already fetched and not ask the store again.
    EXPECT_EQ(backend.CountTo("GET", "/covers"), 1u);
}

// No filter and the insertCover filter share the title key "Covers"; only baseCover has its own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CoverPopUp,
    ::testing::Values(CoverRow{"Sleeves", CoverType::baseCover, {"Sleeve", "Both"}, "Sleeves"},
                      CoverRow{"HardCovers", CoverType::insertCover, {"Hard", "Both"}, "Covers"},
                      CoverRow{"All", CoverType::none, {"Sleeve", "Hard", "Both", "Neither"}, "Covers"}),
    [](const auto& info) { return info.param.name; });

// The covers store's cells are the store's own pack cells: each sits inside
// the pop-up, and its picker and buy button buy the covers from there.
TEST_F(PackPopUp, CoversAreBoughtFromThePopUpCellsWithTheChosenQuantity) {
    AppConfig::Instance()->purchaseCover = backend.Url("/hunt/purchase");
    backend.On("POST", "/hunt/purchase", FakeReply::Ok());
    Json sleeve = Pack("Sleeve", 2, 0);
    // Overrides the 2 set by Pack. With price type 1 the cell shows the price as coins and the
    // purchase is sent with "coins".
    sleeve["price_type"] = 1;
    sleeve["price"] = 50;
    ServeCovers(Json::array({sleeve, Pack("Hard", 0, 1)}));
    // Two packs at 50 cost 100, so the balance is no obstacle to the purchase.
    root->dataHandler->userDataModel->score.coins = 1000;
    Open(EPackType::CardHunterPacks, CoverType::baseCover);
    ASSERT_TRUE(Answered());
    h.Step(0.5);
    // The baseCover filter drops "Hard", which leaves "Sleeve" as the first cell.
    StorePackItem* cell = Cell(0);
    ASSERT_NE(cell, nullptr);
    // The whole cell, buy button included, lies inside the pop-up's frame.
    engine::RectTransform* frame = engine::RectTransform::Of(PopUp()->Find("Frame"));
    for (const char* part : {"Views/BuyButton", "Views/Plus", "Views/FlipButton"}) {
        engine::Vector3 corners[4];
        // Fills in all four corners. The frame is a rectangle, so a part whose four corners lie
        // inside it lies inside as a whole.
        engine::RectTransform::Of(cell->GetObject()->Find(part))->GetWorldCorners(corners);
        for (const engine::Vector3& c : corners) EXPECT_TRUE(frame->ContainsScreenPoint({c.x, c.y})) << part;
    }
    EXPECT_EQ(cell->coinPurchaseValueText->text, "50");

    test::UiDriver ui(h);
    const std::string at = test::PathOf(cell->GetObject());
    // The quantity starts at 1, so a single tap gives 2, the number expected in the request body.
    ASSERT_TRUE(ui.Tap(at + "/Views/Plus"));
    EXPECT_EQ(cell->quatityText->text, "2");
    ASSERT_TRUE(ui.Tap(at + "/Views/BuyButton"));
    AlertViewController& alerts = *UIManager::Instance()->alertViewController;
    // The buy button opens an alert first, and the purchase is confirmed with that alert's right
    // button.
    ASSERT_TRUE(Await([&] { return alerts.currentView.Get() != nullptr; }));
    h.Step(0.3);
    ASSERT_TRUE(ui.Tap(test::PathOf(alerts.currentView->GetObject()) + "/Panel/RightButton"));
    // Waits for the request and for the cell to finish with it. The request count alone could be
    // reached before the reply is handled, and the quantity would then be read too early.
    ASSERT_TRUE(Await([&] { return backend.CountTo("POST", "/hunt/purchase") == 1 && !cell->InFlight(); }));
    // Compared as text, so the order of the keys and the spacing count as well as the values.
    EXPECT_EQ(backend.LastTo("POST", "/hunt/purchase").body,
              R"({"attributes":{"item_id":"id-Sleeve","type":"combo","purchase_type":"coins","quantity":2}})");
    // A completed purchase puts the picker back to 1.
    EXPECT_EQ(cell->quatityText->text, "1");
}

struct FailureRow {
    std::string name;
    friend void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }
    EPackType type;
    FakeReply reply;
};

class FailedPopUp : public PackPopUp, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(FailedPopUp, StaysPlacedAndEmptyAndTheSpinnerStops) {
    const FailureRow& row = GetParam();
    // Both routes get the same reply, so the row's type alone decides which of them is exercised.
    backend.On("GET", "/store/packMeta", row.reply);
    backend.On("GET", "/covers", row.reply);
    Open(row.type);
    ASSERT_TRUE(Answered());
    h.Step(0.2);
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(List()->items.empty());
    EXPECT_TRUE(ShownNames().empty());
    // The title is filled in only with a good reply; after a failure it stays empty along with the
    // list.
    EXPECT_EQ(List()->titleText->text, "");
    EXPECT_FALSE(root->IsLoaderIsRunning());
}

// Each endpoint fails in two ways: with an error status, and with status 200 and a body that is
// not valid JSON. The second kind shows that a good status is not enough.
INSTANTIATE_TEST_SUITE_P(Replies, FailedPopUp,
                         ::testing::Values(FailureRow{"ChaseRefused", EPackType::Regular, FakeReply::Status(500, "down")},
                                           FailureRow{"ChaseUnreadable", EPackType::Regular, FakeReply::Raw(200, "{oops")},
                                           FailureRow{"CoversRefused", EPackType::CardHunterPacks, FakeReply::Status(500, "down")},
                                           FailureRow{"CoversUnreadable", EPackType::CardHunterPacks, FakeReply::Raw(200, "<html>")}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PackPopUp, ClosedBeforeItsPacksArriveItTellsItsCallerAndTheReplyOnlyStopsTheSpinner) {
    backend.On("GET", "/store/packMeta", [](const test::FakeRequest&) {
        FakeReply reply = FakeReply::Ok(Packs(2));
        // The delay keeps the reply on its way while the pop-up is closed below.
        reply.delaySeconds = 0.3;
        return reply;
    });
    int closed = 0;
    Open(EPackType::Regular, CoverType::none, [&] { ++closed; });
    // Called directly and without stepping a frame, so the caller must be told within this very
    // call.
    List()->OnCloseButtonAction();
    EXPECT_EQ(closed, 1);
    // The spinner outlives the pop-up and stops when the late reply comes in. That reply must
    // neither bring the pop-up back nor tell the caller a second time.
    ASSERT_TRUE(Answered());
    h.Frame();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(closed, 1);
}

// CloseRow needs this name for its function's parameter, and ClosingPopUp in turn needs the
// complete CloseRow as its parameter type. A reference to a declared class is enough to break the
// circle.
class ClosingPopUp;
struct CloseRow {
    std::string name;
    friend void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }
    std::function<void(ClosingPopUp&)> close;
};

// The actions are public because the lambdas in the table below call them from outside the class,
// where protected members are out of reach.
class ClosingPopUp : public PackPopUp, public ::testing::WithParamInterface<CloseRow> {
public:
    void PressBack() {
        test::UiDriver(h).PressBack();
        h.Frame();
    }
    void TapClose() { EXPECT_TRUE(test::UiDriver(h).Tap("TopCanvas/StorePopUPPanel(Clone)/Frame/CloseButton")); }
};

TEST_P(ClosingPopUp, ClosesOnceAndTellsItsCaller) {
    ServeChasePacks(Packs(2));
    int closed = 0;
    Open(EPackType::Regular, CoverType::none, [&] { ++closed; });
    ASSERT_TRUE(Answered());
    h.Frame();
    ASSERT_NE(List(), nullptr);
    // The row supplies the way of closing; what is expected afterwards is the same for the back
    // key and the button.
    GetParam().close(*this);
    h.Frame();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(closed, 1);
    // A second press finds no pop-up to close.
    PressBack();
    EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingPopUp,
                         ::testing::Values(CloseRow{"BackKey", [](ClosingPopUp& t) { t.PressBack(); }},
                                           CloseRow{"CloseButton", [](ClosingPopUp& t) { t.TapClose(); }}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
