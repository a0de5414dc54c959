/*
 * Checks how queued input events are spread over frames, how touches and pointer-over-UI queries
 * follow them, and how the UI draw list is ordered and clipped. The input tests queue events
 * through the static Input calls, step the harness with h.Frame(), then read the state of the
 * frame just run. Adding or dropping a step therefore shifts the expectations after it.
 */
#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uitest {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// Both events are queued before a frame runs, yet the release is held back by one frame. If they
// landed together, code that polls GetKey() would miss a quick tap.
TEST_F(UiTest, PressAndReleaseInjectedTogetherLandInSeparateFrames) {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    h.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    h.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(UiTest, QueuedEventsKeepTheirOrder) {
    // A click queued behind a key press waits until the key's release has had its frame.
    Input::InjectKey(KeyCode::Return, true);
    Input::InjectKey(KeyCode::Return, false);
    // The mouse press may share a frame with the Return release, as they are different controls;
    // the mouse release then needs a third frame.
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetMouseButton(0));
    h.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    h.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(UiTest, BackKeyIsEscape) {
    bool seen = false;
    // The flag latches, because GetKeyDown() is true for a single frame and the read happens after
    // PressBack() has run it.
    h.Engine().AddSystem(engine::Phase::Update, [&] { seen = seen || Input::GetKeyDown(KeyCode::Escape); });
    ui.PressBack();
    EXPECT_TRUE(seen);
}

TEST_F(UiTest, TouchesMoveThroughTheirPhases) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 10});
    h.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // With no new event, a finger that is still down turns Stationary.
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(3, TouchPhase::Moved, {30, 15});
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
    Input::InjectTouch(3, TouchPhase::Ended, {30, 15});
    h.Frame();
    // An ended touch stays listed for one frame so that it can be seen, and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(UiTest, PointerOverUiWhileAFingerIsDownOnIt) {
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {0, 0}, {100, 100});
    Input::InjectTouch(0, TouchPhase::Began, {400, 300});
    h.Frame();
    EXPECT_TRUE(engine::EventSystem::Current()->IsPointerOverGameObject(0));
    EXPECT_TRUE(engine::EventSystem::Current()->IsPointerOverGameObject());
    Input::InjectTouch(0, TouchPhase::Moved, {10, 10});
    h.Frame();
    EXPECT_FALSE(engine::EventSystem::Current()->IsPointerOverGameObject(0));
}

TEST_F(UiTest, DrawListIsInPaintingOrderWithMasksAndAlpha) {
    Object* back = MakeCanvas("Back", 0);
    Object* front = MakeCanvas("Front", 1);
    engine::Image* a = MakeImage("A", front, {0, 0}, {100, 100});
    engine::Image* b = MakeImage("B", back, {0, 0}, {100, 100});
    // The hidden mask graphic keeps its place in the list and still clips its child.
    b->GetObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* label = MakeRect("Label", b->GetObject(), {0, 0}, {300, 20})->GetObject()->AddComponent<engine::Text>();
    label->text = "x";
    a->color = engine::Color(1, 0, 0, 0.5f);
    auto items = engine::UiSystem::Get()->BuildDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, b);
    EXPECT_FALSE(items[0].visible);  // the mask's own graphic is hidden
    EXPECT_EQ(items[1].graphic, label);
    ASSERT_TRUE(items[1].clipped);
    // The 100 x 100 mask is centred on (400, 300), so the 300 wide label is cut to start at 350,
    // 250.
    EXPECT_EQ(items[1].clip, engine::Rect(350, 250, 100, 100));
    EXPECT_EQ(items[2].graphic, a);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);
    Vector2 corner = items[2].toScreen.Apply({items[2].rect.x, items[2].rect.y});
    EXPECT_EQ(corner, Vector2(350, 250));
}

}  // namespace
}  // namespace uitest
