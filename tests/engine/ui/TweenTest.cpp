/*
 * Checks the Tweens functions by stepping simulated time and reading the animated values back:
 * typed tweens, easing curves, delays, loops, snapping, killing, sequences and unscaled time. Each
 * test starts a tween on the fixture's rectangle, steps part of the way to see it moving, then
 * steps a little past its end, where the value must equal the target exactly. Kill, IsTweening and
 * ActiveCount show whether a finished, killed or orphaned tween is still held.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

class TweenTest : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        rt = MakeRect("Box", canvas, {0, 0}, {100, 100});
    }
    Object* canvas = nullptr;
    RectTransform* rt = nullptr;
};

TEST_F(TweenTest, TypedTweensEndOnTheirTargetValues) {
    auto* img = rt->GetObject()->AddComponent<engine::Image>();
    auto* group = rt->GetObject()->AddComponent<engine::CanvasGroup>();
    img->fillAmount = 0;
    Tweens::AnchorPos(rt, {100, -50}, 0.5f);
    Tweens::Scale(rt, 2.0f, 0.5f);
    Tweens::Rotate(rt, {0, 0, 90}, 0.5f);
    Tweens::ColorTo(img, engine::Color(1, 0, 0, 1), 0.5f);
    Tweens::FillAmount(img, 0.75f, 0.5f);
    Tweens::Fade(group, 0.25f, 0.5f);
    // All six tweens last 0.5 seconds, so this stops in the middle of them, and the next step goes
    // to 0.55, just past the end.
    h.Step(0.25);
    EXPECT_GT(rt->anchoredPosition.x, 0);
    EXPECT_LT(rt->anchoredPosition.x, 100);
    h.Step(0.3);
    EXPECT_EQ(rt->anchoredPosition, Vector2(100, -50));
    EXPECT_EQ(rt->localScale, engine::Vector3(2, 2, 2));
    EXPECT_EQ(rt->localEulerAngles.z, 90);
    EXPECT_EQ(img->color, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, PositionSizeAndGraphicAlphaTweens) {
    auto* img = rt->GetObject()->AddComponent<engine::Image>();
    img->color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    RectTransform* other = MakeRect("Other", canvas, {0, 0}, {10, 10});
    Tweens::LocalMove(rt, {30, 40, -2}, 0.3f);
    Tweens::Move(other, {100, 200, 0}, 0.3f);
    Tweens::SizeDelta(rt, {250, 50}, 0.3f);
    Tweens::Fade(img, 0, 0.3f);
    h.Step(0.4);
    EXPECT_EQ(rt->LocalPosition(), engine::Vector3(30, 40, -2));
    // Move aims at a world position, so the result is read through Position() and compared with a
    // tolerance, while LocalMove is checked exactly.
    EXPECT_NEAR(other->Position().x, 100, 1e-3);
    EXPECT_NEAR(other->Position().y, 200, 1e-3);
    EXPECT_EQ(rt->sizeDelta, Vector2(250, 50));
    EXPECT_EQ(img->color, engine::Color(0.2f, 0.4f, 0.6f, 0));  // only alpha moved
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxis) {
    rt->anchoredPosition = {5, 7};
    Tweens::AnchorPosX(rt, 50, 0.2f);
    h.Step(0.3);
    EXPECT_EQ(rt->anchoredPosition, Vector2(50, 7));
    Tweens::AnchorPosY(rt, -10, 0.2f)->SetEase(Ease::Linear);
    h.Step(0.1);
    // Half of the way from 7 to -10 is -1.5. The linear ease makes that hold; a curved one could
    // be elsewhere at half time.
    EXPECT_NEAR(rt->anchoredPosition.y, -1.5f, 0.2f);
    h.Step(0.2);
    EXPECT_EQ(rt->anchoredPosition, Vector2(50, -10));
}

struct EaseCase {
    Ease ease;
    // The curve's value at t = 0.5. It tells apart curves that share the same ends, such as InQuad
    // at 0.25 and OutQuad at 0.75.
    float atHalf;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, CurvesStartAtZeroEndAtOneAndPassTheirMidpoint) {
    EXPECT_FLOAT_EQ(engine::EaseValue(GetParam().ease, 0), 0);
    EXPECT_FLOAT_EQ(engine::EaseValue(GetParam().ease, 1), 1);
    EXPECT_NEAR(engine::EaseValue(GetParam().ease, 0.5f), GetParam().atHalf, 1e-4);
    // Times outside 0 to 1 are held at the ends, so a step that overshoots the duration still
    // lands on the target.
    EXPECT_FLOAT_EQ(engine::EaseValue(GetParam().ease, -1), 0);
    EXPECT_FLOAT_EQ(engine::EaseValue(GetParam().ease, 2), 1);
}

// Turns the enum value into an index to name each test. A new ease needs its name at the same
// place in the table: a missing one shifts the names after it, and a value past the end would read
// outside the array.
std::string CurveName(const ::testing::TestParamInfo<EaseCase>& info) {
    // In the order of engine::Ease.
    constexpr const char* kCurves[] = {
        "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",  "OutQuad",   "InOutQuad", "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
        "InExpo",    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc", "InOutCirc", "InElastic", "OutElastic",
        "InOutElastic", "InBack", "OutBack",    "InOutBack",    "InBounce", "OutBounce", "InOutBounce"};
    return std::string(kCurves[static_cast<int>(info.param.ease)]);
}

// The expected values follow from the standard easing formulas. InSine is 1 - cos(45 degrees) =
// 0.29289, InCirc is 1 - sqrt(0.75) = 0.13397 and InExpo is 2^-5 = 0.03125. InBack is negative
// because it first pulls back, and OutElastic is above 1 because it overshoots.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InSine, 0.29289f}, EaseCase{Ease::OutSine, 0.70711f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::InBack, -0.08770f}, EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::InCirc, 0.13397f}, EaseCase{Ease::OutElastic, 1.01563f}), CurveName);

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadAfterIt) {
    Tweens::AnchorPosX(rt, 100, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    h.Step(0.25);
    EXPECT_EQ(rt->anchoredPosition.x, 0);
    rt->anchoredPosition.x = 50;  // moved before the tween starts: it starts from here
    h.Step(0.5);
    // At 0.75 seconds the tween has run for 0.25 of its 0.5, so x is half way from 50 to 100. Had
    // the start been read when the tween was made, x would be 50 here.
    EXPECT_NEAR(rt->anchoredPosition.x, 50 + 50 * 0.5f, 2);
    h.Step(0.3);
    EXPECT_EQ(rt->anchoredPosition.x, 100);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    int completes = 0;
    // Three loops of 0.5 seconds end at 1.5, and OnComplete fires once for the whole run, not once
    // per loop.
    Tweens::AnchorPosX(rt, 100, 0.5f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Restart)->OnComplete([&] { ++completes; });
    h.Step(0.75);
    EXPECT_NEAR(rt->anchoredPosition.x, 50, 2);  // half way through the second loop
    h.Step(0.8);
    EXPECT_EQ(rt->anchoredPosition.x, 100);
    EXPECT_EQ(completes, 1);

    rt->anchoredPosition.x = 0;
    // The handle is kept so that IsComplete can still be asked after the tween has ended.
    auto yoyo = Tweens::AnchorPosX(rt, 100, 0.5f);
    yoyo->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
    h.Step(0.75);
    EXPECT_NEAR(rt->anchoredPosition.x, 50, 2);  // on the way back
    h.Step(0.3);
    EXPECT_EQ(rt->anchoredPosition.x, 0);  // an even number of yoyo loops ends at the start
    EXPECT_TRUE(yoyo->IsComplete());
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    int completes = 0;
    Tweens::Rotate(rt, {0, 0, 360}, 1.0f)->SetLoops(-1, LoopType::Restart)->OnComplete([&] { ++completes; });
    // Ten full turns pass without a completion, since a loop count of -1 has no last loop.
    h.Step(10.0);
    EXPECT_TRUE(Tweens::IsTweening(rt));
    EXPECT_EQ(Tweens::Kill(rt), 1);
    // A frame runs between Kill and the check, so the test does not ask for the tween to be gone
    // at once.
    h.Frame();
    EXPECT_FALSE(Tweens::IsTweening(rt));
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
    std::vector<float> seen;
    Tweens::AnchorPosX(rt, 10, 1.0f)->SetSnapping(true)->OnUpdate([&] { seen.push_back(rt->anchoredPosition.x); });
    h.Step(1.1);
    // With no updates recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (float v : seen) EXPECT_EQ(v, std::round(v));
    EXPECT_EQ(rt->anchoredPosition.x, 10);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    int completes = 0;
    Tweens::AnchorPosX(rt, 100, 1.0f)->OnComplete([&] { ++completes; });
    h.Step(0.2);
    float mid = rt->anchoredPosition.x;
    // Killing with false freezes the value where it is and does not call OnComplete.
    EXPECT_EQ(Tweens::Kill(rt, false), 1);
    h.Step(1.0);
    EXPECT_EQ(rt->anchoredPosition.x, mid);
    EXPECT_EQ(completes, 0);

    Tweens::AnchorPosX(rt, 200, 1.0f)->OnComplete([&] { ++completes; });
    h.Step(0.2);
    // Killing with true jumps to the target and calls OnComplete before Kill returns, as no time
    // is stepped before the checks.
    EXPECT_EQ(Tweens::Kill(rt, true), 1);
    EXPECT_EQ(rt->anchoredPosition.x, 200);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::Kill(rt), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenQuietly) {
    int completes = 0;
    Tweens::AnchorPosX(rt, 100, 0.5f)->OnComplete([&] { ++completes; });
    // Lets the tween start first, so the target disappears while it is running.
    h.Frame();
    engine::Destroy(rt->GetObject());
    h.Step(1.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceAppendsJoinsIntervalsAndCallbacks) {
    std::vector<std::string> log;
    auto seq = Tweens::NewSequence();
    // On the sequence's clock, the move and the joined scale run together from 0 to 0.5, the first
    // callback comes at 0.5, the interval lasts until 1.0, and the y move ends at 1.25. Join
    // therefore adds nothing to the duration, and neither do the callbacks.
    seq->Append(Tweens::AnchorPosX(rt, 100, 0.5f))
        ->Join(Tweens::Scale(rt, 2.0f, 0.5f))
        ->AppendCallback([&] { log.push_back("moved x=" + std::to_string(static_cast<int>(rt->anchoredPosition.x))); })
        ->AppendInterval(0.5f)
        ->Append(Tweens::AnchorPosY(rt, 40, 0.25f))
        ->AppendCallback([&] { log.push_back("done"); });
    seq->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.25f);
    h.Step(0.25);
    EXPECT_GT(rt->localScale.x, 1);
    EXPECT_EQ(rt->anchoredPosition.y, 0);
    h.Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"moved x=100"}));
    EXPECT_EQ(rt->localScale.x, 2);
    EXPECT_EQ(rt->anchoredPosition.y, 0);  // still in the interval
    h.Step(0.6);
    EXPECT_EQ(rt->anchoredPosition.y, 40);
    // The sequence's own OnComplete comes after its last callback.
    EXPECT_EQ(log, (std::vector<std::string>{"moved x=100", "done", "complete"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingATargetKillsItsSequence) {
    int calls = 0;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::AnchorPosX(rt, 100, 0.5f))->AppendCallback([&] { ++calls; });
    h.Step(0.1);
    // The tween inside the sequence is found by its target, and the whole sequence counts as one
    // kill. Stopping only the inner tween would let the callback run later.
    EXPECT_EQ(Tweens::Kill(rt), 1);
    h.Step(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToStart) {
    rt->localScale = {1, 1, 1};
    Tweens::PunchScale(rt, {0.3f, 0.3f, 0}, 0.5f, 10, 1.0f);
    float maxSeen = 1;
    // Watches every frame, because the peak lies somewhere inside the swing and its moment is not
    // fixed. The highest value may not pass 1 + 0.3.
    for (int i = 0; i < 40; ++i) {
        h.Frame();
        maxSeen = std::max(maxSeen, rt->localScale.x);
    }
    EXPECT_GT(maxSeen, 1.1f);
    EXPECT_LE(maxSeen, 1.3f + 1e-4f);
    EXPECT_EQ(rt->localScale, engine::Vector3(1, 1, 1));
}

TEST_F(TweenTest, AnyFloatThroughASetter) {
    float value = 3;
    // The lambdas refer to a local variable, so the tween has to end within this test; the 0.4
    // second step outlasts its 0.3 seconds.
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 9, 0.3f)->SetEase(Ease::InOutSine);
    h.Step(0.4);
    EXPECT_EQ(value, 9);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    engine::Time::timeScale = 0;
    Tweens::AnchorPosX(rt, 10, 0.2f);
    Tweens::AnchorPosY(rt, 10, 0.2f)->SetUpdate(true);
    h.Step(0.3);
    EXPECT_EQ(rt->anchoredPosition, Vector2(0, 10));
    // timeScale is static, so leaving it at 0 would freeze scaled tweens in later tests of the
    // same process.
    engine::Time::timeScale = 1;
}

}  // namespace
}  // namespace uitest
