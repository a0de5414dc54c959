/*
 * Drives countdown timers frame by frame on a test harness and checks the remaining time, the
 * callback and the timer's end. Timer::Createtimer hangs each timer on a named object, and h.Frame
 * or h.Step then advances the clock that moves it. The fired counter records callbacks, while an
 * engine::Ref that turns false shows the timer is gone.
 */
#include <gtest/gtest.h>

#include "app/util/Timer.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class TimerTest : public ::testing::Test {
protected:
    test::Harness h;
    int fired = 0;
};

TEST_F(TimerTest, FormatsMinutesBelowAnHourAndCountsEveryHourAbove) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {65, "01:05"},         {59.6f, "00:59"},     {3599, "59:59"},
        {3600, "01:00:00"},    {3725, "01:02:05"},    {90000, "25:00:00"},  {86465, "24:01:05"},
        {-5, "00:-05"},
    };
    // The text depends on currenttime alone, so the cases set it directly and run no frame. Hours
    // do not wrap at a day: 90000 / 3600 gives 25:00:00.
    Timer* t = Timer::Createtimer(10, nullptr, "fmt");
    for (const Case& c : cases) {
        t->currenttime = c.seconds;
        EXPECT_EQ(t->GetFormatedText(), c.text) << c.seconds;
    }
}

TEST_F(TimerTest, CreatesAPersistentNamedObjectAndFiresAfterTheLastWholeSecond) {
    Timer* t = Timer::Createtimer(3, [&] { ++fired; }, "PVP_TIMER");
    Ref<Timer> ref(t);
    EXPECT_EQ(t->gameObject()->Name(), "PVP_TIMER");
    EXPECT_EQ(t->gameObject()->GetScene(), SceneManager::Get().PersistentScene());
    EXPECT_FLOAT_EQ(t->totaltime, 3);
    // Whole-second steps: 3 -> 0 after three of them, and the event one frame later.
    ASSERT_TRUE(h.RunUntil([&] { return t->currenttime <= 0; }, 5.0));
    EXPECT_EQ(fired, 0);
    h.Frame();
    EXPECT_EQ(fired, 1);
    // The frame that fires the event also destroys the timer, so t must not be used from here on.
    EXPECT_FALSE(ref);
    EXPECT_EQ(Object::FindObjectByName("PVP_TIMER"), nullptr);
}

TEST_F(TimerTest, StepsDropTheTimeAboveEachWholeSecond) {
    Timer* t = Timer::Createtimer(10, nullptr, "slow");
    h.Frame(0.4);  // Start, first Update: tick 0.4
    h.Frame(0.4);  // 0.8
    EXPECT_FLOAT_EQ(t->currenttime, 10);
    h.Frame(0.4);  // 1.2 >= 1: one step, 0.2 dropped
    EXPECT_FLOAT_EQ(t->currenttime, 9);
    EXPECT_FLOAT_EQ(t->tick, 0);
    h.Frame(0.4);
    h.Frame(0.4);
    // These two frames bring tick to 0.8. Had the 0.2 been carried over, it would be near 1.0 and
    // a step could already be due.
    EXPECT_FLOAT_EQ(t->currenttime, 9);
    h.Frame(0.4);
    EXPECT_FLOAT_EQ(t->currenttime, 8);
}

TEST_F(TimerTest, PauseStopsTimeButNotAZeroTimer) {
    Timer* t = Timer::Createtimer(5, [&] { ++fired; }, "paused");
    t->Pausetime();
    h.Step(3);
    EXPECT_FLOAT_EQ(t->currenttime, 5);
    // ChangeTime moves the remaining time only, and a timer at zero fires although it is still
    // paused.
    t->ChangeTime(0);
    EXPECT_FLOAT_EQ(t->totaltime, 5);
    h.Frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ResumeAndRestartAddListeners) {
    int second = 0;
    Timer* t = Timer::Createtimer(2, [&] { ++fired; }, "restart");
    t->Pausetime();
    h.Step(1.5);
    t->Resumetime();
    // Starttimer adds its callback to the one from Createtimer, so a single expiry raises both
    // counters.
    t->Starttimer(1, [&] { ++second; });
    ASSERT_TRUE(h.RunUntil([&] { return fired > 0; }, 3.0));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TimerTest, DestroyTimeBeforeZeroNeverCallsBack) {
    Timer* t = Timer::Createtimer(1, [&] { ++fired; }, "cancelled");
    Ref<Timer> ref(t);
    h.Step(0.5);
    t->DestroyTime();
    h.Step(2);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(ref);
}

TEST_F(TimerTest, NonPositiveDurationFiresOnTheFirstFrameAndNoCallbackStillEnds) {
    Timer::Createtimer(0, [&] { ++fired; }, "now");
    Ref<Timer> silent(Timer::Createtimer(-1, nullptr, "silent"));
    h.Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(silent);
}

TEST_F(TimerTest, SurvivesASceneChange) {
    SceneManager::Get().RegisterScene(4, "HomeScene", [](Scene&) {});
    Ref<Timer> ref(Timer::Createtimer(30, nullptr, "CARD_TIMER"));
    // The timer's object belongs to the persistent scene, so loading another scene leaves it
    // alive.
    SceneManager::Get().LoadScene(4);
    h.Frame();
    EXPECT_TRUE(ref);
}

}  // namespace
