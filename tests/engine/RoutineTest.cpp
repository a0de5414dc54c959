#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    test::Harness h;
    Host* host = Object::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start@" + std::to_string(Time::frameCount));
    co_await NextFrame();
    log.push_back("next@" + std::to_string(Time::frameCount));
    co_await Wait(0.5);
    log.push_back("waited@" + std::to_string(Time::frameCount));
}

TEST_F(RoutineTest, RunsAtOnceThenResumesOnLaterFrames) {
    h.Frame();  // frame 1
    host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    h.Frame();
    EXPECT_EQ(log.back(), "next@2");
    // 0.5 s at 60 fps: resumes on the first frame whose time reaches it.
    h.Step(0.49);
    EXPECT_EQ(log.size(), 2u);
    h.Step(0.05);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "waited@" + std::to_string(2 + 30));
}

TEST_F(RoutineTest, ZeroWaitNeverResumesInTheSameFrame) {
    bool done = false;
    auto r = [](bool& d) -> Routine {
        co_await Wait(0);
        d = true;
    };
    host->StartRoutine(r(done));
    EXPECT_FALSE(done);
    h.Frame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ScaledAndRealtimeWaits) {
    Time::timeScale = 0.5f;
    bool scaled = false, real = false;
    auto s = [](bool& d) -> Routine { co_await Wait(1.0); d = true; };
    auto u = [](bool& d) -> Routine { co_await WaitRealtime(1.0); d = true; };
    host->StartRoutine(s(scaled));
    host->StartRoutine(u(real));
    h.Step(1.05);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    h.Step(1.0);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, UntilWhileAndPollableOperations) {
    struct Op {
        bool done = false;
        bool IsDone() const { return done; }
    };
    auto op = std::make_shared<Op>();
    int flag = 0;
    std::vector<std::string>& l = log;
    auto r = [](std::shared_ptr<Op> o, int& f, std::vector<std::string>& out) -> Routine {
        co_await Until([&f] { return f >= 1; });
        out.push_back("until");
        co_await While([&f] { return f < 2; });
        out.push_back("while");
        co_await o;
        out.push_back("op");
    };
    host->StartRoutine(r(op, flag, l));
    h.Step(0.2);
    EXPECT_TRUE(log.empty());
    flag = 1;
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
    flag = 2;
    h.Frame();
    op->done = true;
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while", "op"}));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child in");
    co_await NextFrame();
    log.push_back("child out");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent in");
    co_await Child(log);
    log.push_back("parent out");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in"}));
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    struct Late : Behaviour {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    Object::Create("late")->AddComponent<Late>()->log = &log;
    auto r = [](std::vector<std::string>& l) -> Routine {
        co_await EndOfFrame();
        l.push_back("eof");
    };
    host->StartRoutine(r(log));
    h.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof"}));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppedByHandleByStopAllAndWithItsHost) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartRoutine(Forever(a));
    host->StartRoutine(Forever(b));
    h.Frame();
    host->StopRoutine(ha);
    EXPECT_FALSE(host->IsRoutineRunning(ha));
    h.Step(0.1);
    EXPECT_EQ(a, 2);
    EXPECT_GT(b, 2);
    host->StopAllRoutines();
    int bStopped = b;
    h.Step(0.1);
    EXPECT_EQ(b, bStopped);

    Host* other = Object::Create("other")->AddComponent<Host>();
    other->StartRoutine(Forever(c));
    Destroy(other->gameObject());
    h.Step(0.1);
    EXPECT_EQ(c, 1);
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
    int n = 0;
    host->StartRoutine(Forever(n));
    host->gameObject()->SetActive(false);
    h.Step(0.1);
    EXPECT_EQ(n, 1);
    // An inactive host cannot start one.
    EXPECT_FALSE(host->StartRoutine(Forever(n)));
}

TEST_F(RoutineTest, RoutineThatThrowsEndsWithoutTakingDownTheFrame) {
    auto r = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    RoutineHandle hr = host->StartRoutine(r());
    h.Frame();
    EXPECT_FALSE(host->IsRoutineRunning(hr));
    h.Frame();
}

TEST_F(RoutineTest, NamedCallsAndTheirCancel) {
    int once = 0, repeats = 0;
    host->Invoke("Once", 0.5, [&] { ++once; });
    host->InvokeRepeating("Tick", 0.0, 0.25, [&] { ++repeats; });
    EXPECT_TRUE(host->IsInvoking("Once"));
    h.Step(0.45);
    EXPECT_EQ(once, 0);
    h.Step(0.1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host->IsInvoking("Once"));
    EXPECT_EQ(repeats, 3);  // at 0, 0.25 and 0.5
    host->CancelInvoke("Tick");
    EXPECT_FALSE(host->IsInvoking());
    h.Step(1.0);
    EXPECT_EQ(repeats, 3);
}

TEST_F(RoutineTest, NamedCallsDieWithTheirComponent) {
    int calls = 0;
    host->Invoke("Later", 0.2, [&] { ++calls; });
    Host* second = host->gameObject()->AddComponent<Host>();
    second->Invoke("Later", 0.2, [&] { calls += 10; });
    Destroy(host);
    h.Step(0.5);
    EXPECT_EQ(calls, 10);
    second->Invoke("Again", 0.1, [&] { ++calls; });
    second->CancelInvoke();
    h.Step(0.5);
    EXPECT_EQ(calls, 10);
}

}  // namespace

// A predicate that owns its captures cannot be awaited in place (the compiler would
// destroy the temporary twice); named, or capturing by reference, it can.
template <class F>
concept CanWaitUntil = requires(F&& f) { Until(std::forward<F>(f)); };

TEST(RoutineConditionTest, OwningPredicateMustBeNamedBeforeItIsAwaited) {
    auto owning = [state = std::make_shared<bool>(true)] { return *state; };
    bool flag = true;
    auto borrowing = [&flag] { return flag; };
    static_assert(!CanWaitUntil<decltype(owning)>);
    static_assert(CanWaitUntil<decltype(owning)&>);
    static_assert(CanWaitUntil<decltype(borrowing)>);
    EXPECT_TRUE(Until(owning).condition());
    EXPECT_FALSE(While(owning).condition());
}
