/*
 * Drives a vertical ScrollRect with a simulated finger and checks where its content ends up under
 * elastic, clamped and unrestricted movement, and how inertia behaves after release. The fixture
 * builds the view afresh for each test; Press, MoveTo and Release go in that order, and each
 * injects touches and runs frames so that the ScrollRect can react. Results are read from
 * content->anchoredPosition.y, which is 0 at the top and 700 at the bottom. The last test uses no
 * finger and compares two whole runs for exact equality.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

using engine::ScrollRect;
using Movement = engine::ScrollRect::MovementType;

// A 200 x 300 view over a 200 x 1000 content anchored at the top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas("Canvas");
        engine::Image* view = MakeImage("Scroll", canvas, {0, 0}, {200, 300});
        view->GetObject()->AddComponent<engine::Mask>();
        scroll = view->GetObject()->AddComponent<ScrollRect>();
        // Once the anchors below stretch it across the view, a width of 0 means no difference from
        // the parent, so the content is 200 wide. Its height stays 1000, which leaves 1000 - 300 =
        // 700 units to scroll.
        content = MakeRect("Content", view->GetObject(), {0, 0}, {0, 1000});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Add([this](Vector2 v) { changes.push_back(v); });
        h.Frame();
    }
    // Drags the finger from the view's centre by dy over `frames` frames and keeps it down.
    void Press() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {400, 300});
        h.Frame();
    }
    // Offsets count from the centre at y 300, not from the previous finger position: MoveTo(-200,
    // 10) ends at 100 and a following MoveTo(900, 20) ends at 1200. The last y stays in finger, so
    // Release lifts at that spot.
    void MoveTo(float dy, int frames) {
        for (int i = 1; i <= frames; ++i) {
            finger = 300 + (dy * static_cast<float>(i)) / static_cast<float>(frames);
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {400, finger});
            h.Frame();
        }
    }
    void Release() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {400, finger});
        h.Frame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
    float finger = 300;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // 1 is the top and 0 the bottom, so y = (1 - position) * 700.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 350);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    h.Frame();
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().y, 0.5f);
}

TEST_F(ScrollRectTest, ElasticOverscrollIsRubberBandedAndSpringsBack) {
    // Without inertia the drag's speed cannot carry on after release, so the return to 0 is the
    // spring's work alone.
    scroll->inertia = false;
    Press();
    MoveTo(-200, 10);  // pull the top edge down past the start
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // less than the finger moved
    Release();
    h.Step(1.0);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ClampedNeverPassesTheEdge) {
    scroll->movementType = Movement::Clamped;
    Press();
    MoveTo(-200, 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    MoveTo(900, 20);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
    Release();
    h.Step(0.5);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
}

TEST_F(ScrollRectTest, UnrestrictedGoesWhereTheFingerGoes) {
    scroll->movementType = Movement::Unrestricted;
    scroll->inertia = false;
    Press();
    MoveTo(-200, 10);
    Release();
    h.Step(0.5);
    EXPECT_LT(content->anchoredPosition.y, -150);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDecelerates) {
    Press();
    MoveTo(200, 10);
    Release();
    float atRelease = content->anchoredPosition.y;
    float v0 = scroll->Velocity().y;
    EXPECT_GT(v0, 100);
    // The decay check below counts this half second as 30 frames, so the two must change together.
    h.Step(0.5);
    float later = content->anchoredPosition.y;
    EXPECT_GT(later, atRelease);
    // The velocity decays by decelerationRate per second.
    EXPECT_NEAR(scroll->Velocity().y, v0 * std::pow(scroll->decelerationRate, 30 * static_cast<float>(test::Harness::kFrame)), v0 * 0.02);
    h.Step(5);
    EXPECT_EQ(scroll->Velocity().y, 0);
    float stopped = content->anchoredPosition.y;
    h.Step(0.5);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, stopped);
}

TEST_F(ScrollRectTest, ATapStopsInertia) {
    Press();
    MoveTo(200, 10);
    Release();
    h.Step(0.1);
    // Inertia must still be running here, or the zero after the second press would prove nothing.
    ASSERT_NE(scroll->Velocity().y, 0);
    Press();
    EXPECT_EQ(scroll->Velocity().y, 0);
    Release();
}

TEST(ScrollRectRun, SameRunSameResult) {
    // Each run builds its own harness and tree, so that the second does not start from what the
    // first left in its objects.
    auto run = [](float& out) {
        engine::Screen::SetSize(800, 600);
        test::Harness hh;
        Object* canvas = Object::Create("Canvas");
        RectTransform::Ensure(canvas);
        canvas->AddComponent<engine::Canvas>();
        RectTransform* view = UiTest::MakeRectFor("V", canvas, {0, 0}, {200, 300});
        view->GetObject()->AddComponent<engine::Image>();
        auto* s = view->GetObject()->AddComponent<ScrollRect>();
        RectTransform* c = UiTest::MakeRectFor("C", view->GetObject(), {0, 0}, {200, 1000});
        s->content = c;
        s->SetVelocity({0, 1234});
        hh.Step(0.7);
        out = c->anchoredPosition.y;
    };
    float a = 0, b = 0;
    run(a);
    run(b);
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(a, b);
    // Two runs that never moved would also be equal, so movement is checked too.
    EXPECT_NE(a, 0);
}

}  // namespace
}  // namespace uitest
