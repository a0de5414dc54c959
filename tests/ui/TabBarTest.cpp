/*
 * Checks tab selection, dragging and drag thresholds by driving the components directly and
 * reading back their state and the callbacks they fire. The fixture replaces four ToolkitShell
 * callbacks, so sounds and alerts land in vectors and a flag turns the player into a guest. Tab
 * tests build a bar, select tabs and step time forward where a slide must finish. Drag tests
 * hand-make pointer events and call begin and end around each gesture, since the end call is what
 * releases the item.
 */
#include "ToolkitFixture.h"
#include "engine/ui/EventSystem.h"
#include <cmath>
#include <set>

#include "engine/ui/Image.h"
#include "ui/UiTag.h"

#include "engine/ui/Toggle.h"
#include "ui/DragThresoldUtil.h"
#include "ui/Dragable.h"
#include "ui/TabBarAnimationHandler.h"
#include "ui/TabBarController.h"

namespace uikit {
namespace {

class TabBarTest : public ToolkitTest {
protected:
    // The base constructor has already called ToolkitShell::Reset when this body runs, so the
    // callbacks set here last into the test.
    TabBarTest() {
        auto& shell = ToolkitShell::Current();
        shell.playSound = [this](const std::string& s) { sounds.push_back(s); };
        shell.isRegisteredUser = [this] { return registered; };
        // These texts are in mixed case and have no full stop; the guest test expects "WARNUNG|NUR
        // REGISTRIERTE.", so the code under test must add both.
        shell.getText = [](const std::string& key) { return key == "Warning" ? std::string("Warnung") : "Nur registrierte"; };
        shell.createOnboardingAlert = [this](const std::string& t, const std::string& d, bool) { alerts.push_back(t + "|" + d); };
    }
    TabBarAnimationHandler* MakeTabs(int n) {
        Object* o = Object::Create("Tabs", canvas);
        auto* handler = o->AddComponent<TabBarAnimationHandler>();
        for (int i = 0; i < n; ++i) {
            Object* t = Object::Create("Tab" + std::to_string(i), o);
            RectTransform::Ensure(t);
            handler->tabs.push_back(t->AddComponent<engine::Toggle>());
            Object* v = Object::Create("View" + std::to_string(i), o);
            handler->tabViews.push_back(RectTransform::Ensure(v));
        }
        handler->tabAction = [this](int i) { actions.push_back(i); };
        h.Frame();
        return handler;
    }
    // Turns the tab's toggle on (without its event) and selects it, as the screens do.
    void Open(TabBarAnimationHandler* handler, int index) {
        // SelectTab ignores a tab whose toggle is off, so the toggle goes on first. Without the
        // notification, the explicit call below stays the one selection.
        if (index < static_cast<int>(handler->tabs.size())) handler->tabs[index]->SetIsOnWithoutNotify(true);
        handler->SelectTab(index);
    }
    bool registered = true;
    std::vector<std::string> sounds, alerts;
    std::vector<int> actions;
};

// Going from tab 0 to tab 2 brings the new view to 0 and sends the old one to -1536. The active
// flags are checked before time advances, the positions half a second later, when the slide is
// over.
TEST_F(TabBarTest, SelectingSlidesTheViewInAndTheOldOneOut) {
    TabBarAnimationHandler* tabs = MakeTabs(3);
    h.Step(0.2);
    EXPECT_FLOAT_EQ(tabs->tabViews[1]->anchoredPosition.x, 1536);  // parked to the right at start
    Open(tabs, 0);
    EXPECT_TRUE(sounds.empty());  // the first selection is silent
    h.Step(0.5);
    Open(tabs, 2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"generic_tab_2"}));
    EXPECT_TRUE(tabs->tabViews[2]->GetObject()->ActiveSelf());
    EXPECT_FALSE(tabs->tabViews[0]->GetObject()->ActiveSelf());
    h.Step(0.5);
    EXPECT_FLOAT_EQ(tabs->tabViews[2]->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(tabs->tabViews[0]->anchoredPosition.x, -1536);
    EXPECT_EQ(tabs->currentTab, 2);
    EXPECT_EQ(actions, (std::vector<int>{0, 2}));
}

TEST_F(TabBarTest, TheCurrentTabOrAToggleThatIsOffDoesNothing) {
    TabBarAnimationHandler* tabs = MakeTabs(3);
    Open(tabs, 1);
    sounds.clear();
    Open(tabs, 1);
    tabs->SelectTab(2);  // its toggle is off
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(actions, (std::vector<int>{1}));
}

TEST_F(TabBarTest, GuestsAreRefusedTabsFiveAndSix) {
    TabBarAnimationHandler* tabs = MakeTabs(7);
    Open(tabs, 0);
    registered = false;
    // Imitates a bar where turning tab 5 on has already turned tab 0 off, so the IsOn check below
    // proves that the refusal turns it back on.
    tabs->tabs[0]->SetIsOnWithoutNotify(false);
    Open(tabs, 5);
    EXPECT_EQ(tabs->currentTab, 0);
    EXPECT_TRUE(tabs->tabs[0]->IsOn());
    EXPECT_EQ(alerts, (std::vector<std::string>{"WARNUNG|NUR REGISTRIERTE."}));
    EXPECT_EQ(actions, (std::vector<int>{0}));
    // The same index is accepted once the flag flips, so registration is asked for at selection
    // time.
    registered = true;
    Open(tabs, 5);
    EXPECT_EQ(tabs->currentTab, 5);
}

// Three toggles but two views: index 2 has nothing to slide in, yet currentTab and tabAction still
// follow it.
TEST_F(TabBarTest, AnIndexBeyondTheViewsStillBecomesCurrent) {
    TabBarAnimationHandler* tabs = MakeTabs(2);
    Object* extra = Object::Create("Tab2", tabs->GetObject());
    RectTransform::Ensure(extra);
    tabs->tabs.push_back(extra->AddComponent<engine::Toggle>());
    Open(tabs, 2);
    EXPECT_EQ(tabs->currentTab, 2);
    EXPECT_EQ(actions, (std::vector<int>{2}));
}

TEST_F(TabBarTest, ControllerShowsTheChosenPanelAndLocksItsToggle) {
    Object* o = Object::Create("Bar", canvas);
    auto* bar = o->AddComponent<TabBarController>();
    std::vector<Object*> panels;
    for (int i = 0; i < 3; ++i) {
        Object* t = Object::Create("Item" + std::to_string(i), o);
        RectTransform::Ensure(t);
        t->AddComponent<engine::Toggle>();
        auto* item = t->AddComponent<TabBarItem>();
        panels.push_back(Object::Create("Panel" + std::to_string(i), o));
        item->tabPanelObject = panels.back();
        bar->tabs.push_back(item);
    }
    bar->defaultTabNumber = 1;
    bar->SelectTab(0);  // initializes: the default tab's toggle turns on
    EXPECT_EQ(sounds, (std::vector<std::string>{"tab_tap"}));
    // Tab 0 is marked current, though only the default tab's toggle switched panels.
    EXPECT_EQ(bar->CurrentTabNumber, 0);
    EXPECT_TRUE(panels[1]->ActiveSelf());
    EXPECT_FALSE(panels[0]->ActiveSelf());
    EXPECT_FALSE(bar->tabs[1]->toggle->interactable);

    // SetIsOn raises the change event, and that event makes the controller switch panels, update
    // CurrentTabNumber and unlock tab 1.
    bar->tabs[2]->toggle->SetIsOn(true);  // the user turns tab 2 on
    EXPECT_EQ(bar->CurrentTabNumber, 2);
    EXPECT_TRUE(panels[2]->ActiveSelf());
    EXPECT_FALSE(panels[1]->ActiveSelf());
    EXPECT_FALSE(bar->tabs[1]->toggle->IsOn());
    EXPECT_TRUE(bar->tabs[1]->toggle->interactable);
    // With three items, index 9 is out of range and changes nothing.
    bar->SelectTab(9);
    EXPECT_EQ(bar->CurrentTabNumber, 2);
}

struct AngleCase {
    float angle;
    bool horizontal;
    bool picksUp;
};

class DragAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DragAngle, AcrossTheListPicksUpAlongItScrolls) {
    const AngleCase& c = GetParam();
    EXPECT_EQ(Dragable::PicksUp(c.angle, c.horizontal), c.picksUp) << c.angle;
}

// On a vertical list the border lies between 67 and 68 degrees; 150 picks up again because it
// points sideways to the left. On a horizontal list the roles swap: 10 and 170 run along it and
// scroll, 30 and 90 pick up.
INSTANTIATE_TEST_SUITE_P(Angles, DragAngle,
                         ::testing::Values(AngleCase{30, false, true}, AngleCase{80, false, false}, AngleCase{67, false, true},
                                           AngleCase{68, false, false}, AngleCase{150, false, true},
                                           AngleCase{30, true, true}, AngleCase{10, true, false}, AngleCase{170, true, false},
                                           AngleCase{90, true, true}),
                         [](const ::testing::TestParamInfo<AngleCase>& info) {
                             // GoogleTest needs unique names without punctuation, so the angle is
                             // cut to whole degrees. The list kind keeps the two 30-degree cases
                             // apart; 67 and 67.5 on the same kind would clash.
                             return std::to_string(static_cast<int>(info.param.angle)) +
                                    (info.param.horizontal ? "DegreesOnAHorizontalList" : "DegreesOnAVerticalList");
                         });

TEST_F(TabBarTest, DragAcrossAVerticalListPicksTheItemUpAndAlongItScrolls) {
    count = 5;
    TableView* list = MakeList({300, 400});
    list->Reload();
    Object* item = Object::Create("Item", content->GetObject());
    RectTransform::Ensure(item);
    Object* drag = Object::Create("Handle", item);
    RectTransform::Ensure(drag);
    auto* dragable = drag->AddComponent<Dragable>();
    dragable->controller = item;
    dragable->ParentTransform = canvas;
    dragable->scrollRect = scroll;
    h.Frame();

    engine::PointerEventData e;
    e.position = {400, 300};
    e.delta = {std::cos(80 * engine::kDeg2Rad), std::sin(80 * engine::kDeg2Rad)};
    dragable->OnBeginDrag(e);
    EXPECT_TRUE(dragable->alloScroll);
    EXPECT_FALSE(dragable->dragableObject);
    EXPECT_TRUE(scroll->IsDragging());
    dragable->OnEndDrag(e);

    // The same component takes a second gesture, so alloScroll must be decided afresh when a drag
    // begins.
    e.delta = {std::cos(30 * engine::kDeg2Rad), std::sin(30 * engine::kDeg2Rad)};
    dragable->OnBeginDrag(e);
    EXPECT_FALSE(dragable->alloScroll);
    ASSERT_TRUE(dragable->dragableObject);
    EXPECT_EQ(dragable->dragableObject->Parent(), canvas);
    // Scale 0 hides the original while dragableObject hangs under the canvas; ending the drag
    // restores it to 1.
    EXPECT_FLOAT_EQ(item->GetComponent<RectTransform>()->localScale.x, 0);
    int undetected = 0;
    // No drop target was built here, so the release must report a miss exactly once.
    dragable->OnObjectUnDetected.Add([&](bool) { ++undetected; });
    dragable->OnEndDrag(e);
    EXPECT_EQ(undetected, 1);
    EXPECT_FLOAT_EQ(item->GetComponent<RectTransform>()->localScale.x, 1);
    EXPECT_FALSE(dragable->dragableObject);
}

TEST_F(TabBarTest, TheInfoPanelShowsWhileTheListScrollsUnderTheFinger) {
    count = 5;
    MakeList({300, 400});
    Object* item = Object::Create("Item", content->GetObject());
    RectTransform::Ensure(item);
    auto* dragable = item->AddComponent<Dragable>();
    dragable->controller = item;
    dragable->scrollRect = scroll;
    Object* info = Object::Create("Info", canvas);
    dragable->artifactInfoPanel = info;
    h.Frame();
    engine::PointerEventData e;
    e.position = {400, 300};
    e.delta = {0, 1};  // along the list
    dragable->OnBeginDrag(e);
    EXPECT_FALSE(info->ActiveSelf());
    e.position = {400, 320};
    dragable->OnDrag(e);
    EXPECT_TRUE(dragable->alloScroll);
    EXPECT_TRUE(info->ActiveSelf());
    dragable->OnEndDrag(e);
}

TEST_F(TabBarTest, AHeroDropGoesToTheFilledSlotUnderTheFingerOrTheFirstFreeOne) {
    // Slots that hold a card, as the trade card slot cells answer.
    std::set<std::string> filled;
    // Areas made here get the same size and no position of their own, so Hero and Panel overlap
    // and one drop meets both.
    auto area = [&](const std::string& name, Object* parent, const std::string& tag) {
        Object* o = Object::Create(name, parent);
        auto* rt = RectTransform::Ensure(o);
        rt->sizeDelta = {200, 200};
        o->AddComponent<engine::Image>();
        if (!tag.empty()) o->AddComponent<UiTag>()->tag = tag;
        return o;
    };
    Object* hero = area("Hero", canvas, "SelectedHero");
    // Frame is the first child and is never marked as filled, yet Slot2 is the expected answer
    // below, so the search for a free slot must pass over it.
    for (const char* slot : {"Frame", "Slot1", "Slot2", "Slot3"}) RectTransform::Ensure(Object::Create(slot, hero));
    Object* panel = area("Panel", canvas, "SelectedPanel");
    Object* item = Object::Create("Card", canvas);
    RectTransform::Ensure(item);
    auto* dragable = item->AddComponent<Dragable>();
    dragable->controller = item;
    dragable->ParentTransform = canvas;
    dragable->tagName = "SelectedHero";
    dragable->holdsCard = [&](Object* cell) { return filled.count(cell->Name()) != 0; };
    std::vector<std::string> reported;
    dragable->OnobjectDetected.Add([&](Object* o) { reported.push_back(o->Name()); });
    h.Frame();

    auto dropAtCentre = [&] {
        engine::PointerEventData e;
        e.position = {400, 300};
        e.delta = {1, 0};
        dragable->OnBeginDrag(e);
        dragable->OnDrag(e);
        dragable->OnEndDrag(e);
        h.Frame();
    };
    filled = {"Panel"};
    dropAtCentre();
    // Panel no longer holds a card, so the drop falls back to the hero's slots: Slot1 is taken and
    // Slot2 is the first free one.
    filled = {"Slot1"};
    dropAtCentre();
    EXPECT_EQ(reported, (std::vector<std::string>{"Panel", "Slot2"}));
    (void)panel;
}

// The angle is unsigned: up and down both give 90, and left gives 180. Length does not count:
// (sqrt 3, 1) is 2 long and gives 30, because its tangent is 1 / sqrt 3.
TEST(DragAngleFromDelta, MeasuresFromTheRightDirection) {
    EXPECT_NEAR(Dragable::DragAngle({1, 0}), 0, 1e-4f);
    EXPECT_NEAR(Dragable::DragAngle({0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Dragable::DragAngle({0, -1}), 90, 1e-4f);
    EXPECT_NEAR(Dragable::DragAngle({-1, 0}), 180, 1e-4f);
    EXPECT_NEAR(Dragable::DragAngle({std::sqrt(3.0f), 1}), 30, 1e-3f);
}

// At 480 the base threshold of 10 triples. A density of 120 does not lower it, and 0 leaves it at
// 10 instead of wiping it out.
TEST(DragThreshold, ScalesWithTheScreenDensity) {
    EXPECT_EQ(DragThresoldUtil::ScaledThreshold(10, 480), 30);
    EXPECT_EQ(DragThresoldUtil::ScaledThreshold(10, 120), 10);
    EXPECT_EQ(DragThresoldUtil::ScaledThreshold(10, 0), 10);
}

TEST_F(TabBarTest, DragThresholdUtilSetsTheEventSystemAndTheFrameRate) {
    int fps = 0;
    ToolkitShell::Current().screenDpi = [] { return 480.0f; };
    ToolkitShell::Current().setTargetFrameRate = [&](int f) { fps = f; };
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    events->dragThreshold = 10;
    Object::Create("Util", canvas)->AddComponent<DragThresoldUtil>();
    h.Frame();
    EXPECT_FLOAT_EQ(events->dragThreshold, 30);
    EXPECT_EQ(fps, 60);
}

}  // namespace
}  // namespace uikit
