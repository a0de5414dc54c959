/*
 * Checks that Pointer presents mouse, wheel and real touches in one form: the held button as one
 * finger, a scroll as two. It is a single running sequence, so each stage starts from the pointer
 * state the stage before it left.
 */
#include "UiFixture.h"
#include "engine/ui/Input.h"
#include "engine/ui/Pointer.h"

namespace uitest {
namespace {

using engine::Input;
using engine::Pointer;
using engine::TouchPhase;

TEST_F(UiTest, TheMouseStandsInForOneFingerAndTheWheelForAPinch) {
    Input::InjectMouseMove({100, 100});
    h.Frame();
    // Hovering without a button held counts as no touch.
    EXPECT_TRUE(Pointer::Touches().empty());
    Input::InjectMouseButton(0, true);
    h.Frame();
    auto began = Pointer::Touches();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Pointer::Current().pressed);
    Input::InjectMouseMove({130, 90});
    h.Frame();
    auto moved = Pointer::Touches();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved[0].deltaPosition, (Vector2{30, -10}));
    EXPECT_EQ(Pointer::Current().delta, (Vector2{30, -10}));
    Input::InjectMouseButton(0, false);
    h.Frame();
    EXPECT_EQ(Pointer::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Pointer::Current().released);
    // Lets the ended touch drop out before the wheel stage counts fingers.
    h.Frame();

    // Two notches up spread the fingers wider than before, each time; down closes them.
    float last = 0;
    for (float notch : {1.0f, 1.0f, -1.0f}) {
        Input::InjectScroll({0, notch});
        h.Frame();
        auto pinch = Pointer::Touches();
        ASSERT_EQ(pinch.size(), 2u);
        float span = engine::Vector2::Distance(pinch[0].position, pinch[1].position);
        // The first notch has no earlier span to compare with.
        if (last > 0) {
            if (notch > 0) EXPECT_GT(span, last);
            else EXPECT_LT(span, last);
        }
        // The fingers move apart (or together) by the notch.
        EXPECT_GT((pinch[1].deltaPosition.x - pinch[0].deltaPosition.x) * notch, 0);
        last = span;
    }
    // A real finger wins over the mouse.
    Input::InjectTouch(3, TouchPhase::Began, {5, 6});
    h.Frame();
    EXPECT_EQ(Pointer::Touches()[0].fingerId, 3);
    EXPECT_EQ(Pointer::Current().position, (Vector2{5, 6}));
}

}  // namespace
}  // namespace uitest
