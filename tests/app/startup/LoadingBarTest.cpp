// The launch bar's stages, speeds and increments.

#include <cmath>
#include <vector>

#include "app/startup/LoadingBar.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/Engine.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

namespace {

class Bar : public ::testing::Test {
protected:
    void SetUp() override {
        // As a scene builder does: fields set before the bar is enabled.
        engine::Engine::ActivationScope scope;
        engine::Object* o = engine::Object::Create("LoadingBar");
        bar = o->AddComponent<LoadingBar>();
        fill = engine::Object::Create("Fill", o)->AddComponent<engine::Image>();
        // Half full on purpose: TheImageStartsEmpty can then tell that the bar itself set the
        // image to 0.
        fill->fillAmount = 0.5f;
        bar->barFill = fill;
        bar->triggerOnComplete = true;
        bar->OnComplete.Add([this] { ++completes; });
    }
    // Frames until the bar rests at its target.
    void Rest() { h.RunUntil([&] { return bar->TransitoryValue() == bar->m_Value; }, 60); }

    // As a member it exists before SetUp runs, so the objects made there have an engine to live
    // in.
    test::Harness h;
    LoadingBar* bar = nullptr;
    engine::Image* fill = nullptr;
    int completes = 0;
};

TEST_F(Bar, StageTargetsAndSpeedRules) {
    struct Row {
        GameLoadingBarType stage;
        int target;
        float speedAfter;  // starting from 0.75
    };
    // Two stages slow the bar to a quarter, 0.75 / 4 = 0.1875; the others leave the speed at 0.75.
    // The value 9, made by a cast, still gets the full target of 100.
    const std::vector<Row> rows = {
        {GameLoadingBarType::AnalyticsInitilized, 5, 0.75f},      {GameLoadingBarType::SKOperationsInitialized, 30, 0.1875f},
        {GameLoadingBarType::SKOperationsFinished, 79, 0.1875f},  {GameLoadingBarType::LOGOImagesDownloaded, 80, 0.75f},
        {GameLoadingBarType::BannerImagesDownloaded, 90, 0.75f},  {GameLoadingBarType::FirstLaunchAPICalls, 100, 0.75f},
        {GameLoadingBarType::Finished, 100, 0.75f},               {static_cast<GameLoadingBarType>(9), 100, 0.75f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.stage));
        // Put back for each row, because the slow stages change it and the next row would start
        // from the slowed speed.
        bar->progressSpeed = 0.75f;
        // No frame passes between rows, so a stage is accepted while the bar is still moving,
        // unlike the increments tested below.
        bar->UpdateProgressBar(r.stage);
        EXPECT_EQ(LoadingBar::ProgressRange(r.stage), r.target);
        EXPECT_EQ(bar->Value(), r.target);
        EXPECT_FLOAT_EQ(bar->progressSpeed, r.speedAfter);
    }
}

TEST_F(Bar, TheImageStartsEmpty) { EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f); }

TEST_F(Bar, FillsAtItsSpeedAndNeverPassesTheTarget) {
    bar->UpdateProgressBar(GameLoadingBarType::SKOperationsInitialized);  // 0.1875 per second
    h.Step(1.0);
    EXPECT_NEAR(bar->TransitoryValue(), 0.1875, 0.01);
    h.Step(1.0);
    // Two seconds at 0.1875 would give 0.375; the bar stops at 0.30, exactly on its target.
    EXPECT_FLOAT_EQ(bar->TransitoryValue(), 0.30f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.30f);
}

TEST_F(Bar, IncrementsCountOnlyAtRest) {
    bar->UpdateProgressBar(GameLoadingBarType::SKOperationsInitialized);
    bar->UpdateProgressBar(5);  // still moving
    EXPECT_EQ(bar->Value(), 30);
    // Rest compares fractions of one, while Value() is in whole percent: a target of 30 rests at
    // 0.30. Its exact comparison works because the bar lands on the target and not just near it.
    Rest();
    bar->UpdateProgressBar(5);
    EXPECT_EQ(bar->Value(), 35);
    // About 0.042 per second, so these five points take roughly 1.2 s to fill.
    EXPECT_FLOAT_EQ(bar->progressSpeed, 0.75f / 18);
    bar->UpdateProgressBar(5);  // moving again
    EXPECT_EQ(bar->Value(), 35);
}

TEST_F(Bar, AnIncrementAt78InStageOneMayPassTheNextTargetButNotAt79) {
    bar->UpdateProgressBar(GameLoadingBarType::SKOperationsInitialized);
    // The target moves to 78 while the stage stays the same. From there 78 + 5 = 83 passes the
    // next stage's 79, but at 79 the increment is dropped.
    bar->SetValue(78);
    Rest();
    bar->UpdateProgressBar(5);
    EXPECT_EQ(bar->Value(), 83);
    bar->SetValue(79);
    Rest();
    bar->UpdateProgressBar(5);
    EXPECT_EQ(bar->Value(), 79);
}

TEST_F(Bar, ATargetBelowTheShownFillPullsItDownAtOnce) {
    bar->SetValue(50);
    Rest();
    bar->SetValue(20);
    // One frame is enough, because falling from 0.50 to 0.20 does not follow the fill speed.
    h.Frame();
    EXPECT_FLOAT_EQ(bar->TransitoryValue(), 0.20f);
}

TEST_F(Bar, FullRaisesOnCompleteEveryFrame) {
    bar->UpdateProgressBar(GameLoadingBarType::FirstLaunchAPICalls);
    // Filling to 1.0 at 0.75 per second takes about 1.33 s, which leaves some frames at full.
    h.Step(1.5);
    EXPECT_TRUE(bar->isDone());
    // The count so far depends on the frame length, so only the step of one per frame is checked
    // exactly.
    const int seen = completes;
    EXPECT_GT(seen, 0);
    h.Frame();
    EXPECT_EQ(completes, seen + 1);
}

}  // namespace
