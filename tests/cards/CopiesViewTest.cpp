/*
 * Exercises the pop-up that lists the copies of one card, opened from a small grid cell.
 * BindOrigin gives the cell its grouped record, Open launches the list through CardViewLauncher
 * and steps past its first reload, and Cells gathers the rows that show a card. A choice made on a
 * row goes through the picker and is then read back from the row's Item, the list's items and the
 * originating cell's record. The tests bind the origin before opening, since the list is handed
 * that cell and writes locks into its record.
 */
#include "cards/ConsolidatedCardCell.h"
#include "cards/ConsolidatedCardsView.h"
#include "cards/SmallCardCell.h"
#include "engine/ui/Button.h"
#include "engine/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/UiDriver.h"
#include "ui/RemoteImageBehaviour.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;
using cardtest::ScriptedPicker;

// Copies of one card share cmId and name and differ only in c_id, so a match that went by cmId
// would hit every row. The count of 5 stays on listed copies however many there are; BindOrigin
// overwrites it on the grouped record.
Card Copy(const std::string& c_id) {
    Card card;
    card.c_id = c_id;
    card.cmId = "m1";
    card.player_first_name = "Ana";
    card.player_last_name = "Lobo";
    card.haveIt = true;
    card.card_count = 5;
    return card;
}

// Ids count from 1 while grid indexes count from 0: Copies(3) gives c1, c2, c3, so row 1 holds c2.
std::vector<Card> Copies(int n) {
    std::vector<Card> list;
    for (int i = 1; i <= n; ++i) list.push_back(Copy("c" + std::to_string(i)));
    return list;
}

const std::string kPopUp = "Canvas/TopCanvas/ConsolidatedView(Clone)";

class CopiesViewTest : public CardViewTest {
protected:
    // Default initialisers run once the CardViewTest base is constructed, so Spawn is usable here
    // and each test starts with a new cell and picker.
    SmallCardCell* origin = Spawn<SmallCardCell>(SmallCardCell::kPrefab);
    ScriptedPicker* picker = engine::Object::Create("Picker")->AddComponent<ScriptedPicker>();

    // The grouped record of n copies, bound to the originating cell in a trade.
    void BindOrigin(int n, bool inTrade = true) {
        // The group borrows the first copy's identity; its count and c_ids are then both derived
        // from n so that they agree.
        Card group = Copy("c1");
        group.card_count = n;
        for (const auto& c : Copies(n)) group.c_ids.push_back(c.c_id);
        origin->LoadNew(group, 0, false, nullptr, inTrade, picker, "u1", "T1");
        // The grid the cell lives in is drawn under the top canvas.
        origin->GetObject()->SetSiblingIndex(0);
    }
    ConsolidatedCardsView* Open(const std::vector<Card>& copies, bool inTrade = true,
                                const std::string& title = "DUPLICATE CARDS") {
        // A fatal gtest assertion cannot be used in a function that returns a value, so a failed
        // launch is recorded and the lookup below carries on, giving null if the list is absent.
        EXPECT_TRUE(CardViewLauncher::Current().showCopies(topCanvas, copies, origin, inTrade, false));
        engine::Object* list = h.Find(kPopUp + "/" + ConsolidatedCardsView::kChildName);
        auto* view = list ? list->GetComponent<ConsolidatedCardsView>() : nullptr;
        // The launcher takes no title, so another title is set by feeding the opened view the same
        // data a second time.
        if (view && title != "DUPLICATE CARDS") view->SetTradeCardsData(copies, origin, title, inTrade, false);
        // These 0.15 s also count towards the tutorial's delay, which its test adds up from here.
        h.Step(0.15);
        return view;
    }
    // The cells showing cards, by grid index.
    std::vector<ConsolidatedCardCell*> Cells(ConsolidatedCardsView* view) {
        std::vector<ConsolidatedCardCell*> cells;
        engine::Object* content = view->content.Get();
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            engine::Object* child = content->GetChild(i);
            auto* c = child->GetComponent<ConsolidatedCardCell>();
            if (c && c->hasItem && child->ActiveSelf()) cells.push_back(c);
        }
        // Child order is not taken as grid order. Sorting by index lets a test say Cells(view)[2]
        // and get the third copy.
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return cells;
    }
};

TEST_F(CopiesViewTest, TitleIsAlwaysYourCards) {
    BindOrigin(2);
    for (const char* title : {"DUPLICATE CARDS", "JUST OPENED", ""}) {
        ConsolidatedCardsView* view = Open(Copies(2), false, title);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->titleText->text, "Your Cards") << title;
        view->OkButton();
        // One frame after OK the pop-up is gone, so the next round's Find by path meets the newly
        // opened one.
        h.Frame();
    }
}

TEST_F(CopiesViewTest, GridShowsEveryCopyAfterTheReloadAndTakesNoSpinner) {
    BindOrigin(5);
    ConsolidatedCardsView* view = Open(Copies(5));
    ASSERT_EQ(Cells(view).size(), 5u);
    EXPECT_EQ(Cells(view)[2]->Item.c_id, "c3");
    EXPECT_EQ(Cells(view)[2]->playerNameText->text, "Ana Lobo");
    EXPECT_EQ(spinnerStarts, 0) << "the cell that fetched the copies holds its own";
    EXPECT_TRUE(Shown(Cells(view)[0]->tradebutton->GetObject()));
}

TEST_F(CopiesViewTest, TutorialPointsAtTheFourthOfFiveCellsAndStopsScrolling) {
    TradeTutorialController tutorial;
    TradeTutorialController::SetInstance(&tutorial);
    std::vector<engine::Object*> targets;
    tutorial.onShow = [&](TradeTutorialController::State step, engine::Object* target) {
        EXPECT_EQ(step, TradeTutorialController::State::DuplicateCardSelect);
        targets.push_back(target);
    };
    BindOrigin(5);
    ConsolidatedCardsView* view = Open(Copies(5));
    // With Open's 0.15 s this makes 0.25 s since opening, still too early. The next 0.15 s brings
    // it to 0.40 s, by which time exactly one call must have come.
    h.Step(0.1);
    EXPECT_TRUE(targets.empty()) << "0.2 s after the reload";
    h.Step(0.15);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], Cells(view)[3]->GetObject());
    EXPECT_FALSE(view->GetObject()->GetComponent<engine::ScrollRect>()->Enabled());
}

TEST_F(CopiesViewTest, NoTutorialOutsideATradeOrWithoutOne) {
    BindOrigin(5);
    ConsolidatedCardsView* view = Open(Copies(5));
    // In a trade with no controller set by this test, 0.65 s have passed since opening, longer
    // than the 0.40 s that suffice in the tutorial test, and scrolling is still on.
    h.Step(0.5);
    EXPECT_TRUE(view->GetObject()->GetComponent<engine::ScrollRect>()->Enabled());
}

struct SwipeCase {
    const char* name;
    // Offset from the start of the drag to its end, not a screen position.
    engine::Vector2 move;
    bool flips;
};

TEST_F(CopiesViewTest, OnlyASidewaysSwipeFlipsEveryCard) {
    const float d = 150;
    // Turns an angle into a move of fixed length 150: at(10) is about (148, 26) and at(30) about
    // (130, 75). With equal lengths only the angle can decide: 20 degrees off the horizontal, as
    // in at(200), still flips and 30 does not. The short case is level but only 90 long, so it
    // tests the length alone.
    auto at = [&](float degrees) {
        float r = degrees * 3.14159265f / 180.0f;
        return engine::Vector2{d * std::cos(r), d * std::sin(r)};
    };
    const SwipeCase cases[] = {
        {"10 degrees", at(10), true},      {"30 degrees", at(30), false},  {"170 degrees", at(170), true},
        {"200 degrees", at(200), true},    {"340 degrees", at(340), true}, {"short", {90, 0}, false},
        {"straight down", {0, -300}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsolidatedCardsView::IsSideways({500, 900}, {500 + c.move.x, 900 + c.move.y}), c.flips) << c.name;

    BindOrigin(3);
    ConsolidatedCardsView* view = Open(Copies(3), false);
    test::UiDriver ui(h);
    engine::Vector2 centre = ui.Center(kPopUp + "/" + ConsolidatedCardsView::kChildName);
    // The refused swipe goes first, while every card still faces front. The half second after it
    // gives a wrongly started flip time to show.
    ui.DragAt(centre, at(30));
    h.Step(0.5);
    EXPECT_TRUE(view->isFront);
    for (auto* cell : Cells(view)) EXPECT_FALSE(cell->isFlipped);
    ui.DragAt(centre, at(10));
    h.Step(0.5);
    EXPECT_FALSE(view->isFront);
    for (auto* cell : Cells(view)) {
        EXPECT_TRUE(cell->isFlipped);
        EXPECT_TRUE(Shown(cell->playerBack.Get()));
        EXPECT_FALSE(Shown(cell->playerFront.Get()));
    }
}

TEST_F(CopiesViewTest, ChoosingACopyAppendsOneLockAndOkRebindsTheOriginatingCell) {
    BindOrigin(3);
    ConsolidatedCardsView* view = Open(Copies(3));
    ConsolidatedCardCell* second = Cells(view)[1];
    second->OnTradeButtonAction();
    ASSERT_EQ(picker->reports.size(), 1u);
    EXPECT_EQ(picker->reports[0].c_id, "c2");
    // The report carries the state before the toggle: false when the copy is being chosen, true
    // when it is being taken back.
    EXPECT_FALSE(picker->reports[0].selected);
    const Card& bound = origin->Item();
    ASSERT_EQ(bound.locked_c_ids.size(), 1u);
    EXPECT_EQ(bound.locked_c_ids[0].c_id, "c2");
    // T1 is the trade id BindOrigin gave the cell, so the lock names the trade it was made in.
    EXPECT_EQ(bound.locked_c_ids[0].src_id, "T1");
    EXPECT_EQ(bound.locked_c_ids[0].src_typ, "trade");
    EXPECT_TRUE(bound.lock_status);
    EXPECT_EQ(bound.lock_undr, "trade");
    EXPECT_TRUE(second->Item.lock_status);
    EXPECT_EQ(second->Item.lock_undr, "trade");
    EXPECT_TRUE(Shown(second->tradeActive.Get()));

    // The choice is the list's: a reload draws every row anew and still shows it chosen.
    EXPECT_TRUE(view->items[1].lock_status);
    view->Reload();
    h.Frame();
    // Rows are fetched again after each reload, since the earlier pointer need not be the row that
    // now shows c2.
    second = Cells(view)[1];
    EXPECT_EQ(second->Item.c_id, "c2");
    EXPECT_TRUE(second->Item.lock_status);
    EXPECT_TRUE(Shown(second->tradeActive.Get()));

    // Choosing it again takes it back out through the picker, lock and all.
    second->OnTradeButtonAction();
    ASSERT_EQ(picker->reports.size(), 2u);
    EXPECT_TRUE(picker->reports[1].selected);
    EXPECT_TRUE(origin->Item().locked_c_ids.empty());
    EXPECT_FALSE(second->Item.lock_status);
    view->Reload();
    h.Frame();
    second = Cells(view)[1];
    EXPECT_FALSE(second->Item.lock_status) << "the undo is the list's too";

    // Third toggle: chosen, undone, chosen again. A count of one shows that the undo removed its
    // entry; had it stayed, there would be two.
    second->OnTradeButtonAction();
    EXPECT_EQ(origin->Item().locked_c_ids.size(), 1u) << "one lock for one choice";
    // The origin's record already holds the lock here, but its badge is redrawn only when OK
    // closes the list.
    EXPECT_FALSE(Shown(origin->GetObject()->Find("Lock")));
    ASSERT_TRUE(test::UiDriver(h).Tap(kPopUp + "/Frame/OkButton"));
    h.Frame();
    EXPECT_FALSE(h.Find(kPopUp));
    EXPECT_TRUE(Shown(origin->GetObject()->Find("Lock")));
    EXPECT_TRUE(Shown(origin->GetObject()->Find("SelectedInTrade")));
}

TEST_F(CopiesViewTest, ARowReboundToACopyWithoutAThumbnailShowsTheLoadingPicture) {
    BindOrigin(2, false);
    std::vector<Card> copies = Copies(2);
    ConsolidatedCardsView* view = Open(copies, false);
    engine::Object* content = view->content.Get();
    std::vector<RemoteImageBehaviour*> images;
    // The search includes inactive children, so rows waiting to be reused get the old picture as
    // well.
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (auto* img = content->GetChild(i)->GetComponentInChildren<RemoteImageBehaviour>(true)) images.push_back(img);
    ASSERT_FALSE(images.empty());
    // Each row shows some earlier card's picture.
    auto earlier = std::make_shared<engine::Texture>();
    for (RemoteImageBehaviour* img : images)
        if (engine::RawImage* raw = img->image.Get()) raw->texture = earlier;
    // Copy sets no thumbnail, so nothing is fetched that could replace the old texture. Binding
    // the row has to put the loading picture there itself.
    view->Reload();
    h.Frame();
    for (ConsolidatedCardCell* cell : Cells(view)) {
        auto* img = cell->GetObject()->Find("Front")->GetComponentInChildren<RemoteImageBehaviour>(true);
        ASSERT_NE(img, nullptr);
        engine::RawImage* raw = img->image.Get();
        ASSERT_NE(raw, nullptr);
        EXPECT_NE(raw->texture, earlier) << cell->Item.c_id;
        EXPECT_EQ(raw->texture, img->_LoadingTexture) << cell->Item.c_id;
    }
}

TEST_F(CopiesViewTest, RefusedChoiceChangesNothing) {
    picker->accepts = false;
    BindOrigin(3);
    ConsolidatedCardsView* view = Open(Copies(3));
    Cells(view)[0]->OnTradeButtonAction();
    // A refusal leaves no report, no lock on the origin and no lock on the row; all three are
    // checked because a choice writes to each.
    EXPECT_TRUE(picker->reports.empty());
    EXPECT_TRUE(origin->Item().locked_c_ids.empty());
    EXPECT_FALSE(Cells(view)[0]->Item.lock_status);
}

TEST_F(CopiesViewTest, ABookmarkChangedInTheBigCardShowsOnTheMatchingCell) {
    GameManager* game = Root();
    BindOrigin(3);
    ConsolidatedCardsView* view = Open(Copies(3), false);
    h.Frame();
    // A separate record with the id c3, as another view would send it. All three rows share its
    // cmId, so the unmarked first row shows that the match goes by c_id.
    Card changed = Copy("c3");
    game->BookMarkAction.Raise(true, changed);
    h.Step(0.1);
    EXPECT_TRUE(view->items[2].bookmarked);
    EXPECT_EQ(view->items[2].bookmarked_c_ids, std::vector<std::string>{"c3"});
    EXPECT_TRUE(Shown(Cells(view)[2]->go_bookmark.Get()));
    EXPECT_FALSE(Shown(Cells(view)[0]->go_bookmark.Get()));
    // The same event again records the copy once.
    game->BookMarkAction.Raise(true, changed);
    h.Step(0.1);
    EXPECT_EQ(view->items[2].bookmarked_c_ids, std::vector<std::string>{"c3"});
    game->BookMarkAction.Raise(false, changed);
    h.Step(0.1);
    EXPECT_FALSE(Shown(Cells(view)[2]->go_bookmark.Get()));
    view->OkButton();
    h.Frame();
    // Nothing is asserted after this call: it raises the event once the view is closed, and a
    // handler still bound to that view would run on a destroyed object.
    game->BookMarkAction.Raise(true, changed);  // no listener left behind
}

TEST_F(CopiesViewTest, TappingACopyOpensItsBigCard) {
    // Makes the player a guest, which is why the big card is opened with the trade flag although
    // the list itself was opened outside a trade.
    registered = false;
    BindOrigin(2);
    ConsolidatedCardsView* view = Open(Copies(2), false);
    Card shown;
    bool inTrade = false;
    CardViewLauncher::Current().showBigCard = [&](auto, engine::Object*, const Card& card, bool, bool trade) {
        shown = card;
        inTrade = trade;
        return true;
    };
    Card zero = Copy("c9");
    zero.card_count = 0;
    // Replacing items directly bypasses the launcher; the reload then binds the row to the new
    // record. Its count of 0 must reach the big card as 1.
    view->items = {zero};
    view->Reload();
    h.Frame();
    Cells(view)[0]->TapAction();
    h.Step(0.1);
    EXPECT_EQ(shown.c_id, "c9");
    EXPECT_EQ(shown.card_count, 1);
    EXPECT_TRUE(inTrade) << "a guest sees the card without its actions";
}

}  // namespace
