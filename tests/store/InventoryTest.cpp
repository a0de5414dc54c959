/*
 * Runs the inventory screen from its prefab against a fake backend: the list of packs, opening
 * one, the covers line and the buttons that lead to other screens. The fixture registers the
 * prefabs, sizes the canvas and serves some covers; Open then serves a pack list, spawns the view
 * and lets it settle, and Cells and TapPack find the rows again through the object tree. Opening a
 * pack sends a PUT and brings up the purchase pop-up, and the row leaves the list once that pop-up
 * is gone. The count in root->inventoryPacksCount is shared with the rest of the app: the list's
 * reply sets it and a successful open lowers it by one.
 */
#include "app/screens/DataTable.h"
#include "app/root/AndroidBack.h"
#include "cards/ConsolidatedCardsView.h"
#include "engine/ui/Text.h"
#include "model/home/HomeRecords.h"
#include "platform/json/JsonRecord.h"
#include "store/InventoryPackItem.h"
#include "store/InventoryPackTableView.h"
#include "store/InventoryView.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePrefabs.h"
#include "support/UiDriver.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;
using platform::Json;

// Each path is built from one above it, and constants in one source file are initialised from top
// to bottom, so this order has to be kept.
const std::string kView = "Canvas/InventoryPanel(Clone)";
const std::string kMain = kView + "/MainPanel";
const std::string kPackPanel = kMain + "/InventoryPackPanel";
const std::string kPopUp = "Canvas/TopCanvas/StorePurchasePopUp(Clone)";
const std::string kPacksPath = "/inventory/v2/user/packs";
const std::string kOpenPath = "/inventory/v3/user/packs";

// Every pack has the same _id, so pId is what tells two packs apart. It is also the id that the
// open request has to send.
Json PackJson(const std::string& pId, const std::string& name) {
    return {{"_id", "pack_legends"}, {"pId", pId}, {"nm", name}, {"desc", "5 cards"}, {"no_of_cards", 5}};
}

// Written out as a whole reply because count stands beside data and not inside it. It is passed
// separately from the ids, so a caller has to keep the two in step.
test::FakeReply Packs(std::vector<std::string> ids, int count) {
    Json list = Json::array();
    for (const std::string& id : ids) list.push_back(PackJson(id, "Pack " + id));
    Json body = {{"status", 200}, {"message", "OK"}, {"timestamp", 1700000000}, {"data", list}, {"count", count}};
    return test::FakeReply::Raw(200, platform::DumpJson(body));
}

test::FakeReply Cards(int n) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i) list.push_back({{"c_id", "c" + std::to_string(i)}, {"cmId", "m" + std::to_string(i)}});
    return test::FakeReply::Ok(list);
}

// Walks up through the parents and puts each name in front, giving the full path from the topmost
// object down that ui.Tap takes.
std::string PathOf(const engine::Object* o) {
    std::string path = o->Name();
    for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

class InventoryTest : public CardViewTest {
protected:
    // The 4 and 1 covers are the default for every test here. A test that needs other numbers
    // replaces the reply before it opens the view.
    InventoryTest() {
        RegisterStorePrefabs(h.Engine().GetResources());
        engine::Screen::SetSize(1536, 2732);
        engine::RectTransform::Ensure(canvas)->sizeDelta = {1536, 2732};
        backend.On("GET", "/hunt/covers", test::FakeReply::Ok(Json{{"b_cvrs", 4}, {"i_cvrs", 1}}));
        Root();
    }
    // The reply is installed before the view is spawned, because the view asks for its packs by
    // itself. The last step gives the rows time to settle before a test reads or taps them.
    InventoryView* Open(test::FakeReply packs) {
        backend.On("GET", kPacksPath, std::move(packs));
        auto* view = Spawn<InventoryView>(InventoryView::kPrefab);
        h.RunUntilReal([&] { return backend.CountTo("GET", kPacksPath) == 1; }, 5);
        h.RunUntilReal([&] { return Shown(h.Find(kPackPanel)); }, 5);
        h.Step(0.2);
        return view;
    }
    // Read afresh on each call, since rows come and go while a test runs. Hidden rows are left
    // out, the order is that of the siblings, and a missing list gives an empty result.
    std::vector<InventoryPackItem*> Cells() {
        std::vector<InventoryPackItem*> cells;
        engine::Object* content = h.Find(kPackPanel + "/Mask/Scroll/Content");
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (auto* c = content->GetChild(i)->GetComponent<InventoryPackItem>(); c && c->GetObject()->ActiveSelf())
                cells.push_back(c);
        return cells;
    }
    // The index is checked before the row is touched, so a missing row gives false just as a
    // failed tap does.
    bool TapPack(size_t index) {
        std::vector<InventoryPackItem*> cells = Cells();
        return index < cells.size() && ui.Tap(PathOf(cells[index]->GetObject()) + "/Open");
    }
    bool NoData() { return Shown(h.Find(kPackPanel + "/NoDataText")); }
    test::UiDriver ui{h};
};

TEST_F(InventoryTest, AnEmptyInventorySaysSo) {
    Open(Packs({}, 0));
    EXPECT_TRUE(NoData());
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(root->inventoryPacksCount, 0);
}

TEST_F(InventoryTest, TheCountFollowsTheReplyAndNeverGoesBelowNothing) {
    // A stale 7 beforehand shows that the reply's 2 replaces the count and is not added to it.
    root->inventoryPacksCount = 7;
    Open(Packs({"p1", "p2"}, 2));
    EXPECT_EQ(root->inventoryPacksCount, 2);
    ASSERT_EQ(Cells().size(), 2u);
    EXPECT_EQ(Cells()[0]->packName->text, "Pack p1");
    EXPECT_FALSE(NoData());
}

TEST_F(InventoryTest, OpeningAPackSendsOneIdOnceAndOffersNoInventory) {
    Open(Packs({"p1", "p2"}, 2));
    backend.On("PUT", kOpenPath, Cards(3));
    ASSERT_TRUE(TapPack(0));
    TapPack(0);  // before the answer: no second request
    ASSERT_TRUE(h.RunUntilReal([&] { return h.Find(kPopUp) != nullptr; }, 5));
    h.Step(0.1);
    // Opened, the pack is still listed under the pop-up; a tap that reaches its row sends nothing.
    ASSERT_FALSE(Cells().empty());
    Cells()[0]->TapAction();
    h.Step(0.1);
    EXPECT_EQ(backend.CountTo("PUT", kOpenPath), 1u);
    const Json body = Json::parse(backend.LastTo("PUT", kOpenPath).body);
    EXPECT_EQ(body["attributes"]["pack_ids"], Json::array({"p1"}));
    EXPECT_EQ(body["attributes"]["is_opened"], 1);
    EXPECT_FALSE(spinnerShown);
    // Already down from 2 to 1 while the opened pack's row is still in the list: the count follows
    // the backend's answer, the row follows the pop-up.
    EXPECT_EQ(root->inventoryPacksCount, 1);
    EXPECT_FALSE(Shown(h.Find(kPopUp + "/Frame/Buttons/SendToInventory")));
    EXPECT_TRUE(Shown(h.Find(kPopUp + "/Frame/Buttons/OpenNow")));

    ASSERT_TRUE(ui.Tap(kPopUp + "/Frame/Buttons/AddToCollection/Button"));
    h.Step(0.2);
    engine::Object* list = h.Find("Canvas/TopCanvas/ConsolidatedView(Clone)/" + std::string(ConsolidatedCardsView::kChildName));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponent<ConsolidatedCardsView>()->items.size(), 3u);
    // With the pop-up answered the opened row is gone, and p2 has moved up to index 0.
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(Cells()[0]->Item.pId, "p2");
    EXPECT_FALSE(NoData());
}

TEST_F(InventoryTest, OpeningTheLastPackShowsTheEmptyText) {
    Open(Packs({"p1"}, 1));
    backend.On("PUT", kOpenPath, Cards(1));
    ASSERT_TRUE(TapPack(0));
    ASSERT_TRUE(h.RunUntilReal([&] { return h.Find(kPopUp) != nullptr; }, 5));
    h.Step(0.1);
    // Closed by the back key: the pack is opened on the backend, so it still leaves.
    engine::Object::Create("AndroidBack")->AddComponent<AndroidBack>()->OnBackPressed();
    h.Step(0.2);
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(NoData());
    EXPECT_EQ(root->inventoryPacksCount, 0);
}

TEST_F(InventoryTest, AFailedOpenKeepsThePackAndTheCount) {
    Open(Packs({"p1"}, 1));
    backend.On("PUT", kOpenPath, test::FakeReply::Status(400, "This pack is not yours."));
    ASSERT_TRUE(TapPack(0));
    // Checked straight after the tap, so that the wait below sees the end of an opening and cannot
    // be met by a pack that had not begun to open.
    ASSERT_TRUE(Cells()[0]->IsOpening());
    // The refusal has been handled once the cell is no longer opening.
    ASSERT_TRUE(h.RunUntilReal([&] {
        const std::vector<InventoryPackItem*> cells = Cells();
        return backend.CountTo("PUT", kOpenPath) == 1 && !cells.empty() && !cells[0]->IsOpening();
    }, 5));
    h.Step(0.2);
    EXPECT_EQ(h.Find(kPopUp), nullptr);
    EXPECT_EQ(Cells().size(), 1u);
    EXPECT_EQ(root->inventoryPacksCount, 1);
    // It can be tried again.
    ASSERT_TRUE(TapPack(0));
    // A second PUT shows that the refusal left the cell ready to take a tap again.
    EXPECT_TRUE(h.RunUntilReal([&] { return backend.CountTo("PUT", kOpenPath) == 2; }, 5));
}

TEST_F(InventoryTest, BuyNowOpensTheStoreOnItsPacksTab) {
    Open(Packs({}, 0));
    // Comes before the tap, because the scene that the tap asked for is read from
    // controller->Data() afterwards.
    Controller();
    ASSERT_TRUE(ui.Tap(kMain + "/BuyNowButton"));
    ASSERT_TRUE(controller->Data());
    EXPECT_EQ(controller->Data()->sceneId, SceneType::StoreScene);
    const DataTable& data = *controller->Data()->data;
    // any_cast wants the exact type that was stored. A tab number put in as a long, for example,
    // would throw here and not be converted.
    EXPECT_EQ(std::any_cast<int>(data.at("loadTab")), 0);
    EXPECT_EQ(std::any_cast<Others>(data.at("Data")).t, "store_packs");
}

// The covers line shows a row for each kind held, or that there are none.
TEST_F(InventoryTest, TheCoversLineShowsTheKindsHeld) {
    const std::string panel = kMain + "/InventoryCoverPanel";
    struct Case {
        int base, insert;
        bool none, baseRow, insertRow;
    };
    // In each row that expects "none" the two numbers add up to zero or less: -1 and 0 make -1, 5
    // and -5 make 0. The 5 sleeves of the last row are therefore not shown.
    const Case cases[] = {
        {4, 1, false, true, true}, {3, 0, false, true, false}, {0, 2, false, false, true},
        {0, 0, true, false, false}, {-1, 0, true, false, false}, {5, -5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " sleeves, " + std::to_string(c.insert) + " hard covers");
        backend.On("GET", "/hunt/covers", test::FakeReply::Ok(Json{{"b_cvrs", c.base}, {"i_cvrs", c.insert}}));
        // The backend's count keeps growing from case to case, so this pass waits for it to go
        // above the value noted here.
        const size_t asked = backend.CountTo("GET", "/hunt/covers");
        InventoryView* view = Open(Packs({}, 0));
        ASSERT_TRUE(h.RunUntilReal([&] { return backend.CountTo("GET", "/hunt/covers") > asked; }, 5));
        h.RunUntilReal([&] { return view->covers.b_cvrs == c.base && view->covers.i_cvrs == c.insert; }, 2);
        h.Step(0.1);
        EXPECT_EQ(Shown(h.Find(panel + "/NoCovers")), c.none);
        EXPECT_EQ(Shown(h.Find(panel + "/Content")), !c.none);
        // The rows are inside Content, so ActiveInHierarchy also reads false when Content as a
        // whole is hidden.
        EXPECT_EQ(h.Find(panel + "/Content/BaseCover")->ActiveInHierarchy(), c.baseRow);
        EXPECT_EQ(h.Find(panel + "/Content/InsertCover")->ActiveInHierarchy(), c.insertRow);
        if (c.baseRow) {
            EXPECT_EQ(h.Find(panel + "/Content/BaseCover/Count")->GetComponent<engine::Text>()->text, std::to_string(c.base));
        }
        if (c.insertRow) {
            EXPECT_EQ(h.Find(panel + "/Content/InsertCover/Count")->GetComponent<engine::Text>()->text, std::to_string(c.insert));
        }
        // The next case spawns its view at the same path, so this one has to be gone or the
        // lookups could find the old panel.
        engine::Destroy(view->GetObject());
        h.Step(0.1);
    }
}

// Using covers leads into the card hunt.
TEST_F(InventoryTest, UsingCoversOpensTheCardHunt) {
    Open(Packs({}, 0));
    h.Step(0.2);
    Controller();
    // UseButton is inside Content, which is hidden when no covers are held. The test therefore
    // rests on the 4 and 1 covers served by the constructor, and on the step above to let them
    // arrive.
    ASSERT_TRUE(ui.Tap(kMain + "/InventoryCoverPanel/Content/UseButton"));
    ASSERT_TRUE(controller->Data());
    EXPECT_EQ(controller->Data()->sceneId, SceneType::CardHunterScene);
}

TEST_F(InventoryTest, BuyCoversOpensTheCardHunt) {
    Open(Packs({}, 0));
    Controller();
    // This button sits directly under the main panel, so hiding the cover panel's Content does not
    // hide it.
    ASSERT_TRUE(ui.Tap(kMain + "/BuyCoversButton"));
    ASSERT_TRUE(controller->Data());
    EXPECT_EQ(controller->Data()->sceneId, SceneType::CardHunterScene);
}
}  // namespace
