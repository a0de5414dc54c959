/*
 * Checks how screen points become hits and how hits become pointer, click and drag events. Tests
 * place overlapping images on canvases, then either ask the event system for its ordered hit list
 * or send input and run frames, comparing the events that handlers write to a log. The order of
 * hits decides who receives input, so the sorting, mask and group tests underlie the tap and
 * button tests. The scroll tests add the drag threshold, which separates a click from a scroll,
 * and the choice between nested scroll views. The canvas centre is at 400, 300 on screen.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

using engine::Button;
using engine::EventSystem;
using engine::Input;
using engine::PointerEventData;

// Writes every pointer event it gets into a shared log.
struct Recorder : engine::Behaviour,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IPointerClickHandler,
                  engine::IPointerEnterHandler,
                  engine::IPointerExitHandler {
    // Must be set before the first pointer event, since Note writes through it directly. Several
    // recorders may share one log, which then shows the order of events between objects.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

// Keeps the order of the hits, so a comparison also checks which object is on top.
std::vector<std::string> Names(const std::vector<engine::RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->Name());
    return out;
}

class EventSystemTest : public UiTest {
protected:
    // Relies on a current event system being there already; the tests below do not create one.
    EventSystem& Events() { return *EventSystem::Current(); }
};

TEST_F(EventSystemTest, RaycastAllIsTopmostFirstAcrossCanvases) {
    Object* back = MakeCanvas("Back", 0);
    Object* front = MakeCanvas("Front", 5);
    MakeImage("BackA", back, {0, 0}, {200, 200});
    MakeImage("BackB", back, {0, 0}, {100, 100});  // later sibling: drawn over BackA
    MakeImage("FrontA", front, {0, 0}, {50, 50});
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})), (std::vector<std::string>{"FrontA", "BackB", "BackA"}));
    // At x 480 the point is inside BackA, which spans 300 to 500, but outside BackB, which ends at
    // 450, and FrontA, which ends at 425.
    EXPECT_EQ(Names(Events().RaycastAll({480, 300})), (std::vector<std::string>{"BackA"}));
    EXPECT_TRUE(Events().RaycastAll({10, 10}).empty());
    // Raising the back canvas puts it on top.
    back->GetComponent<engine::Canvas>()->sortingOrder = 10;
    // The new order counts at once, with no frame in between, and the two images of the back
    // canvas keep their order relative to each other.
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})), (std::vector<std::string>{"BackB", "BackA", "FrontA"}));
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingSortsOnItsOwn) {
    Object* root = MakeCanvas("Root", 0);
    Object* top = MakeCanvas("Top", 3);
    MakeImage("TopImage", top, {0, 0}, {100, 100});
    RectTransform* nested = MakeRect("Nested", root, {0, 0}, {100, 100});
    auto* c = nested->GetObject()->AddComponent<engine::Canvas>();
    MakeImage("NestedImage", nested->GetObject(), {0, 0}, {100, 100});
    // Without the override the nested canvas sorts with its root at 0, below Top at 3. With it,
    // its own order of 4 wins.
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})).front(), "TopImage");
    c->overrideSorting = true;
    c->sortingOrder = 4;
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})).front(), "NestedImage");
}

TEST_F(EventSystemTest, HitTestsHonourTargetsMasksAndGroups) {
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Under", canvas, {0, 0}, {400, 400});
    engine::Image* viewport = MakeImage("Viewport", canvas, {0, 0}, {100, 100});
    viewport->GetObject()->AddComponent<engine::Mask>();
    Object* vp = viewport->GetObject();
    MakeImage("Inside", vp, {0, 0}, {300, 300});
    engine::Image* ghost = MakeImage("Ghost", canvas, {0, 0}, {400, 400});
    // Ghost is the last sibling and covers everything, so it would head every list below if it
    // still took raycasts.
    ghost->raycastTarget = false;
    // Inside the mask the child is on top; outside it the child is clipped away.
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})), (std::vector<std::string>{"Inside", "Viewport", "Under"}));
    // Inside spans 250 to 550 and would contain x 520, but the mask cuts it to the viewport's 350
    // to 450.
    EXPECT_EQ(Names(Events().RaycastAll({400 + 120, 300})), (std::vector<std::string>{"Under"}));
    // A group that does not block raycasts lets taps through its whole subtree...
    auto* group = vp->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})), (std::vector<std::string>{"Under"}));
    // ...unless a group below ignores its parents.
    auto* inner = h.Find("Canvas/Viewport/Inside")->AddComponent<engine::CanvasGroup>();
    inner->ignoreParentGroups = true;
    // Viewport stays out of the list because it still obeys the group on itself; Inside alone opts
    // out of it.
    EXPECT_EQ(Names(Events().RaycastAll({400, 300})), (std::vector<std::string>{"Inside", "Under"}));
    // Inactive and disabled graphics are not hit.
    h.Find("Canvas/Viewport/Inside")->SetActive(false);
    h.Find("Canvas/Under")->GetComponent<engine::Image>()->SetEnabled(false);
    // Viewport is still active here, but its group keeps letting rays through, so nothing is left
    // to hit.
    EXPECT_TRUE(Events().RaycastAll({400, 300}).empty());
}

TEST_F(EventSystemTest, TapGivesDownUpClickOnTheTopmostHandler) {
    std::vector<std::string> log;
    Object* canvas = MakeCanvas("Canvas");
    engine::Image* a = MakeImage("A", canvas, {0, 0}, {100, 100});
    a->GetObject()->AddComponent<Recorder>()->log = &log;
    // A child without handlers passes the events up to A.
    MakeImage("Label", a->GetObject(), {0, 0}, {50, 20});
    // Tap counts as a success although the label itself handles nothing: the events climb to A,
    // and the log names A throughout.
    EXPECT_TRUE(ui.Tap("Canvas/A/Label"));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedObjectIsNoClick) {
    std::vector<std::string> log;
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas, {-200, 0}, {100, 100})->GetObject()->AddComponent<Recorder>()->log = &log;
    MakeImage("B", canvas, {200, 0}, {100, 100})->GetObject()->AddComponent<Recorder>()->log = &log;
    Input::InjectTouch(0, engine::TouchPhase::Began, {200, 300});
    h.Frame();
    // The finger lifts at x 600, over B, having been pressed at 200, over A. A still gets the up
    // event because it was pressed, while B gets nothing, not even an enter.
    Input::InjectTouch(0, engine::TouchPhase::Ended, {600, 300});
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(EventSystemTest, MouseHoverEntersAndExits) {
    std::vector<std::string> log;
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas, {0, 0}, {100, 100})->GetObject()->AddComponent<Recorder>()->log = &log;
    Input::InjectMouseMove({400, 300});
    h.Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject());
    Input::InjectMouseMove({10, 10});
    h.Frame();
    EXPECT_FALSE(Events().IsPointerOverGameObject(-1));
    // Moving without pressing a button gives no down, up or click.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:exit"}));
}

TEST_F(EventSystemTest, ButtonInANonInteractableGroupBlocksButDoesNotClick) {
    Object* canvas = MakeCanvas("Canvas");
    engine::Image* img = MakeImage("Button", canvas, {0, 0}, {100, 100});
    auto* button = img->GetObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(ui.Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 1);
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    // A group that is not interactable still takes the hit, so the tap reaches the button and is
    // swallowed there rather than passing through.
    EXPECT_TRUE(ui.Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 1);
    // The group is switched back on so that the next tap tests the button's own flag by itself.
    group->interactable = true;
    button->interactable = false;
    ui.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CoveredButtonIsNotTappable) {
    Object* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage("Button", canvas, {0, 0}, {100, 100})->GetObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // A later sibling is drawn on top, and at 300 by 300 it hides the whole button.
    MakeImage("Cover", canvas, {0, 0}, {300, 300});
    EXPECT_FALSE(ui.Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EventTriggerRaisesDragEvents) {
    Object* canvas = MakeCanvas("Canvas");
    auto* trigger = MakeImage("Card", canvas, {0, 0}, {100, 100})->GetObject()->AddComponent<engine::EventTrigger>();
    std::vector<std::string> log;
    trigger->onBeginDrag.Add([&](PointerEventData&) { log.push_back("begin"); });
    trigger->onDrag.Add([&](PointerEventData& e) {
        // Many drag events arrive during one gesture, so repeats are folded into one entry.
        // Reading the last entry relies on begin having been logged before the first drag.
        if (log.back() != "drag") log.push_back("drag");
        EXPECT_TRUE(e.dragging);
    });
    trigger->onEndDrag.Add([&](PointerEventData& e) { log.push_back("end at " + std::to_string(static_cast<int>(e.position.x))); });
    trigger->onPointerClick.Add([&](PointerEventData&) { log.push_back("click"); });
    ui.Drag("Canvas/Card", {100, 0});
    // The drag starts at the card's centre, x 400, and moves 100 to the right. No click follows a
    // drag.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "end at 500"}));
}

// A vertical scroll view with a button in its content.
class ScrollDragTest : public EventSystemTest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas("Canvas");
        engine::Image* view = MakeImage("Scroll", canvas, {0, 0}, {200, 300});
        view->GetObject()->AddComponent<engine::Mask>();
        scroll = view->GetObject()->AddComponent<engine::ScrollRect>();
        content = MakeRect("Content", view->GetObject(), {0, 0}, {0, 1000});
        // The anchors and pivot stretch the content along the top edge of the view. Being 1000
        // high in a view of 300, it has 700 to scroll, and position 0 means scrolled to the top.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
        // Without inertia the content stays where the finger left it, so the tests can compare
        // exact ranges.
        scroll->inertia = false;
        auto* img = MakeImage("Button", content->GetObject(), {0, -150}, {150, 80});
        // Anchored to the content's top centre, the button sits 150 below it, halfway down the
        // visible 300, where a tap can reach it.
        img->GetComponent<RectTransform>()->anchorMin = img->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
        button = img->GetObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        h.Frame();
    }
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollDragTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    ASSERT_TRUE(ui.IsTappable("Canvas/Scroll/Content/Button"));
    ui.Drag("Canvas/Scroll/Content/Button", {0, 120});
    EXPECT_EQ(clicks, 0);
    // The content follows the finger from where the drag began, past the threshold.
    float threshold = Events().dragThreshold;
    // Movement made before the drag is recognised does not scroll, so the content may lag behind
    // the 120 by up to twice the threshold.
    EXPECT_LE(content->anchoredPosition.y, 120);
    EXPECT_GE(content->anchoredPosition.y, 120 - 2 * threshold);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ScrollDragTest, MovesUnderTheThresholdStillClick) {
    // 6 units stay under the drag threshold, so the press remains a click and the list does not
    // move at all.
    ui.Drag("Canvas/Scroll/Content/Button", {0, 6});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollDragTest, SidewaysDragInAVerticalListGoesToTheHorizontalPagerAround) {
    // Put the list inside a horizontal pager.
    Object* canvas = h.Find("Canvas");
    engine::Image* pagerView = MakeImage("Pager", canvas, {0, 0}, {800, 600});
    // Puts the pager behind the existing scroll view, which is then moved into its pages.
    pagerView->GetObject()->SetAsFirstSibling();
    auto* pager = pagerView->GetObject()->AddComponent<engine::ScrollRect>();
    RectTransform* pages = MakeRect("Pages", pagerView->GetObject(), {0, 0}, {2400, 600});
    pager->content = pages;
    pager->vertical = false;
    pager->inertia = false;
    // No limit or pull back to the edge can alter the offset, so it reflects the drag alone.
    pager->movementType = engine::ScrollRect::MovementType::Unrestricted;
    h.Find("Canvas/Scroll")->SetParent(pages->GetObject());
    // Centres the list in the pages again after the change of parent, so the button is in view for
    // the drag.
    h.Find("Canvas/Pager/Pages/Scroll")->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    h.Frame();
    // 150 sideways against 10 up makes this a horizontal gesture. The list scrolls vertically
    // only, so the whole drag goes to the pager: the list stays at 0 even though the finger also
    // moved up, and the button is not clicked.
    ui.Drag("Canvas/Pager/Pages/Scroll/Content/Button", {-150, 10});
    EXPECT_LE(pages->anchoredPosition.x, -150 + 2 * Events().dragThreshold);
    EXPECT_GE(pages->anchoredPosition.x, -150);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace uitest
