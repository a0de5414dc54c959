/*
 * Checks the easing curves as plain functions, then the EasingControl that runs a value along them
 * over time. A control starts with Play or Reverse and moves on only while h.Frame or h.Step runs;
 * it reports through its update, loop and completed events, which the fixture records. Its
 * currentTime is a share of the duration from 0 to 1, not seconds. The last tests cover AnchorTo,
 * which drives a rectangle, and controls that advance in fixed steps.
 */
#include <cmath>

#include "ToolkitFixture.h"
#include "ui/EasingControl.h"
#include "ui/EasingEquations.h"
#include "ui/Tweener.h"

namespace uikit {
namespace {

using E = EasingEquations;

// One curve with its expected results. The name becomes the test's name, so it must be unique:
// InOutQuad appears twice and its second case is called InOutQuad75.
struct EaseCase {
    const char* name;
    EasingEquations::Equation fn;
    float at0, at1;      // values at the start and end (from 0 to 1)
    float t, expected;   // a reference point
};

class EasingValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingValues, StartEndAndReferencePoint) {
    const EaseCase& c = GetParam();
    // Equations take start, end and progress. The ends are given per case because the Expo curves
    // do not reach them exactly.
    EXPECT_NEAR(c.fn(0, 1, 0), c.at0, 1e-5f);
    EXPECT_NEAR(c.fn(0, 1, 1), c.at1, 1e-5f);
    EXPECT_NEAR(c.fn(0, 1, c.t), c.expected, 1e-4f);
    // The curves scale with the range.
    EXPECT_NEAR(c.fn(10, 30, c.t), 10 + 20 * c.expected, 2e-3f);
}

// The in-out curves from Quad to Quint are sampled at 0.25, since at 0.5 they give 0.5 whatever
// the power. InOutCubic, for example, gives 4 * 0.25^3 = 0.0625. InOutQuad is sampled in both
// halves: 2 * 0.25^2 = 0.125 and 1 - 0.125 = 0.875. The Back curves leave the range on purpose, so
// a result below 0 or above 1 is right for them and must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    All33, EasingValues,
    ::testing::Values(
        EaseCase{"Linear", &E::Linear, 0, 1, 0.3f, 0.3f},
        EaseCase{"InQuad", &E::EaseInQuad, 0, 1, 0.5f, 0.25f},
        EaseCase{"OutQuad", &E::EaseOutQuad, 0, 1, 0.5f, 0.75f},
        EaseCase{"InOutQuad", &E::EaseInOutQuad, 0, 1, 0.25f, 0.125f},
        EaseCase{"InOutQuad75", &E::EaseInOutQuad, 0, 1, 0.75f, 0.875f},
        EaseCase{"InCubic", &E::EaseInCubic, 0, 1, 0.5f, 0.125f},
        EaseCase{"OutCubic", &E::EaseOutCubic, 0, 1, 0.5f, 0.875f},
        EaseCase{"InOutCubic", &E::EaseInOutCubic, 0, 1, 0.25f, 0.0625f},
        EaseCase{"InQuart", &E::EaseInQuart, 0, 1, 0.5f, 0.0625f},
        EaseCase{"OutQuart", &E::EaseOutQuart, 0, 1, 0.5f, 0.9375f},
        EaseCase{"InOutQuart", &E::EaseInOutQuart, 0, 1, 0.25f, 0.03125f},
        EaseCase{"InQuint", &E::EaseInQuint, 0, 1, 0.5f, 0.03125f},
        EaseCase{"OutQuint", &E::EaseOutQuint, 0, 1, 0.5f, 0.96875f},
        EaseCase{"InOutQuint", &E::EaseInOutQuint, 0, 1, 0.25f, 0.015625f},
        EaseCase{"InSine", &E::EaseInSine, 0, 1, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        EaseCase{"OutSine", &E::EaseOutSine, 0, 1, 0.5f, std::sin(0.25f * 3.14159265f)},
        EaseCase{"InOutSine", &E::EaseInOutSine, 0, 1, 0.5f, 0.5f},
        // No special case at the ends: 1/1024 in and 1/1024 short.
        EaseCase{"InExpo", &E::EaseInExpo, 1.0f / 1024, 1, 0.5f, 1.0f / 32},
        EaseCase{"OutExpo", &E::EaseOutExpo, 0, 1 - 1.0f / 1024, 0.5f, 1 - 1.0f / 32},
        EaseCase{"InOutExpo", &E::EaseInOutExpo, 0.5f / 1024, 1 - 0.5f / 1024, 0.5f, 0.5f},
        EaseCase{"InCirc", &E::EaseInCirc, 0, 1, 0.5f, 1 - std::sqrt(0.75f)},
        EaseCase{"OutCirc", &E::EaseOutCirc, 0, 1, 0.5f, std::sqrt(0.75f)},
        EaseCase{"InOutCirc", &E::EaseInOutCirc, 0, 1, 0.5f, 0.5f},
        EaseCase{"InBounce", &E::EaseInBounce, 0, 1, 0.5f, 0.234375f},
        EaseCase{"OutBounce", &E::EaseOutBounce, 0, 1, 0.5f, 0.765625f},
        EaseCase{"InOutBounce", &E::EaseInOutBounce, 0, 1, 0.5f, 0.5f},
        EaseCase{"InBack", &E::EaseInBack, 0, 1, 0.5f, -0.0876975f},
        EaseCase{"OutBack", &E::EaseOutBack, 0, 1, 0.5f, 1.0876975f},
        EaseCase{"InOutBack", &E::EaseInOutBack, 0, 1, 0.5f, 0.5f},
        // Amplitude = the range, period 0.3 and shift 0.075 in all three.
        EaseCase{"InElastic", &E::EaseInElastic, 0, 1, 0.5f, -std::pow(2.0f, -5.0f) * std::sin((0.5f - 1 - 0.075f) * 6.2831853f / 0.3f)},
        EaseCase{"OutElastic", &E::EaseOutElastic, 0, 1, 0.5f, std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 6.2831853f / 0.3f) + 1},
        EaseCase{"InOutElastic", &E::EaseInOutElastic, 0, 1, 0.25f, -0.5f * std::pow(2.0f, -5.0f) * std::sin((0.5f - 1 - 0.075f) * 6.2831853f / 0.3f)},
        EaseCase{"Spring", &E::Spring, 0, 1, 0.5f, (std::sin(0.5f * 3.14159265f * (0.2f + 2.5f * 0.125f)) * std::pow(0.5f, 2.2f) + 0.5f) * 1.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EasingPunch, ZeroAtBothEndsAndDecaysBetween) {
    EXPECT_EQ(E::Punch(1, 0), 0);
    // Exactly 0, not merely near it. The decaying sine used below would still give about 0.0008 at
    // progress 1, so the end needs a value of its own.
    EXPECT_EQ(E::Punch(1, 1), 0);
    EXPECT_NEAR(E::Punch(2, 0.1f), 2 * std::pow(2.0f, -1.0f) * std::sin(0.1f * 6.2831853f / 0.3f), 1e-5f);
}

class EasingControlTest : public ToolkitTest {
protected:
    // Returns a stopped control on an object of its own. All controls of one test report into the
    // same updates, completions and loopsSeen, so a test that makes a second one has to clear what
    // it counts.
    EasingControl* Make(float duration) {
        Object* o = Object::Create("Easing", canvas);
        auto* e = o->AddComponent<EasingControl>();
        e->duration = duration;
        e->updateEvent.Add([this](EasingControl* c) { updates.push_back(c->currentValue); });
        e->completedEvent.Add([this](EasingControl*) { ++completions; });
        e->loopedEvent.Add([this](EasingControl*) { ++loopsSeen; });
        return e;
    }
    std::vector<float> updates;
    int completions = 0, loopsSeen = 0;
};

TEST_F(EasingControlTest, HalfSecondAtSixtyFramesCompletesInTheThirtiethTickOnTheEndValue) {
    EasingControl* e = Make(0.5f);
    e->startValue = 2;
    e->endValue = 7;
    e->Play();
    // A frame of 1/60 s adds 1/30 of the 0.5 s duration, so the 30th tick reaches the end. 1/30
    // has no exact binary form, yet the control may finish neither a tick early nor a tick late,
    // and must land on 7 exactly.
    for (int i = 0; i < 29; ++i) h.Frame();
    EXPECT_EQ(completions, 0);
    h.Frame();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(updates.size(), 30u);
    EXPECT_EQ(e->currentTime, 1.0f);
    EXPECT_EQ(updates.back(), 7.0f);
    EXPECT_EQ(e->playState, EasingControl::PlayState::Stopped);
}

// Progress cannot be found by dividing by a zero duration, and 0 / 0 would turn the value into
// NaN. The control has to jump to its end value and complete in the first tick.
TEST_F(EasingControlTest, ZeroDurationEndsAtItsEndValueInOneTick) {
    EasingControl* e = Make(0.0f);
    e->endValue = 5;
    e->Play();
    h.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(e->currentValue, 5.0f);
    EXPECT_FALSE(std::isnan(e->currentValue));
}

TEST_F(EasingControlTest, RepeatAndPingPongLoopTheGivenNumberOfPasses) {
    EasingControl* repeat = Make(0.1f);
    // loopCount counts the extra passes, not all of them: 2 means three passes, with a loop event
    // after each of the first two and the completed event after the third.
    repeat->loopCount = 2;
    repeat->Play();
    h.Step(1.0);
    EXPECT_EQ(loopsSeen, 2);
    EXPECT_EQ(completions, 1);

    // The second control reports into the same counters, so they start again from zero.
    loopsSeen = completions = 0;
    EasingControl* pingPong = Make(0.1f);
    pingPong->loopCount = 1;
    pingPong->loopType = EasingControl::LoopType::PingPong;
    pingPong->Play();
    // Just long enough for the outward pass. The single loop is then the way back, which is why
    // the control completes on its start value.
    h.Step(0.1);
    EXPECT_EQ(pingPong->playState, EasingControl::PlayState::Reversing);
    h.Step(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(pingPong->currentValue, 0.0f);  // came back to the start
}

TEST_F(EasingControlTest, EndlessLoopNeverCompletes) {
    EasingControl* e = Make(0.1f);
    e->loopCount = -1;
    e->Play();
    h.Step(2.0);
    EXPECT_EQ(completions, 0);
    // Two seconds hold at most 20 passes of 0.1 s. The lower bound leaves room for time lost where
    // a pass ends inside a frame.
    EXPECT_GE(loopsSeen, 15);
    EXPECT_TRUE(e->IsPlaying());
}

TEST_F(EasingControlTest, StopWithResetRaisesOneMoreUpdateAtTheStartValue) {
    EasingControl* e = Make(1.0f);
    e->startValue = 3;
    e->endValue = 9;
    e->endBehaviour = EasingControl::EndBehaviour::Reset;
    e->Play();
    h.Step(0.5);
    const size_t before = updates.size();
    e->Stop();
    // The extra update comes from Stop itself, before another frame runs, so listeners see the
    // start value at once.
    ASSERT_EQ(updates.size(), before + 1);
    EXPECT_EQ(updates.back(), 3.0f);
    EXPECT_EQ(e->loops, 0);
    h.Step(0.5);
    EXPECT_EQ(updates.size(), before + 1);  // stopped: no more ticks
}

TEST_F(EasingControlTest, PlayOnAnInactiveComponentWaitsPausedAndStartsWhenEnabled) {
    EasingControl* e = Make(0.5f);
    e->GetObject()->SetActive(false);
    e->Play();
    EXPECT_EQ(e->playState, EasingControl::PlayState::Paused);
    // previousPlayState holds what was asked for while the object was inactive, and activating the
    // object returns to it.
    EXPECT_EQ(e->previousPlayState, EasingControl::PlayState::Playing);
    e->GetObject()->SetActive(true);
    EXPECT_EQ(e->playState, EasingControl::PlayState::Playing);
    h.Step(0.6);
    EXPECT_EQ(completions, 1);
}

TEST_F(EasingControlTest, DisablingPausesAndEnablingResumesWhereItWas) {
    EasingControl* e = Make(1.0f);
    e->Play();
    h.Step(0.25);
    e->SetEnabled(false);
    EXPECT_EQ(e->playState, EasingControl::PlayState::Paused);
    const float at = e->currentTime;
    // Long enough to finish the remaining 0.75 s if time still counted while the component is
    // disabled.
    h.Step(1.0);
    EXPECT_EQ(e->currentTime, at);
    e->SetEnabled(true);
    EXPECT_EQ(e->playState, EasingControl::PlayState::Playing);
    h.Step(1.0);
    EXPECT_EQ(completions, 1);
}

// Pause on a stopped control does nothing. Resume returns to the direction that was paused, so a
// reversing control must not come back as Playing.
TEST_F(EasingControlTest, PauseAndResumeOnlyFromTheirStates) {
    EasingControl* e = Make(1.0f);
    e->Pause();
    EXPECT_EQ(e->playState, EasingControl::PlayState::Stopped);
    e->Reverse();
    e->Pause();
    EXPECT_EQ(e->playState, EasingControl::PlayState::Paused);
    e->Resume();
    EXPECT_EQ(e->playState, EasingControl::PlayState::Reversing);
}

TEST_F(EasingControlTest, AnchorToMovesTheRectangleAndRemovesItsTweener) {
    Object* o = Object::Create("Moving", canvas);
    auto* rt = RectTransform::Ensure(o);
    rt->anchoredPosition = {10, 20};
    Tweener* t = LayoutRectAnimationExtensions::AnchorTo(rt, {110, -80, 0}, 0.5f);
    ASSERT_NE(t, nullptr);
    // No equation was passed to AnchorTo, so this is its default.
    EXPECT_EQ(t->equation, &E::EaseInOutQuad);
    h.Step(0.25);
    // Half the time is half the way on this curve: 10 + 100 * 0.5 = 60. The curve is steepest
    // here, where a 1/60 s frame moves the rectangle by about 6 units, so the tolerance does not
    // hide a tick too many or too few.
    EXPECT_NEAR(rt->anchoredPosition.x, 60, 1.0f);
    h.Step(0.3);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{110, -80}));
    // The tweener takes itself off the object when done, so t must not be used from here on.
    EXPECT_EQ(o->GetComponent<AnchorPositionTweener>(), nullptr);
}

// Fixed-step tweens follow the time that passed in whole fixed steps (0.02 s),
// whatever the frame rate.
TEST_F(EasingControlTest, FixedStepTweensTakeTheirDurationAtAnyFrameRate) {
    struct Case {
        double frame;
        double run;
        float expectedTime;
    };
    const std::vector<Case> cases = {
        {1.0 / 60, 0.5, 0.5f},    // 30 frames: 25 steps
        {1.0 / 30, 0.5, 0.5f},    // 15 frames: 25 steps, some frames with two
        {1.0 / 120, 0.5, 0.5f},   // 60 frames: a step every other frame or so
        {0.05, 0.5, 0.5f},        // 10 frames: two and a half steps each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EasingControl* e = Make(1.0f);
        e->timeType = EasingControl::TimeType::Fixed;
        e->Play();
        h.Step(c.run, c.frame);
        // One step is 0.02 of the 1 s duration. The tolerance therefore lets the control be a
        // single step ahead or behind, which depends on how frames and steps line up.
        EXPECT_NEAR(e->currentTime, c.expectedTime, 0.021f);
        EXPECT_EQ(completions, 0);
        h.Step(0.6, c.frame);
        EXPECT_EQ(completions, 1);
        completions = 0;
        // The finished control goes, and a frame runs, before the next case starts with its own.
        engine::Destroy(e->GetObject());
        h.Frame();
    }
}

}  // namespace
}  // namespace uikit
