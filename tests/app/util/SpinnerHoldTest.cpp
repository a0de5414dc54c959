#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "support/Harness.h"

namespace {

// A screen that waits on a request of its own: its hold goes with it.
class WaitingScreen : public engine::Behaviour {
public:
    SpinnerHold hold;
};

enum class Op {
    TakeA,         // screen A asks and holds the spinner
    TakeB,         // screen B asks too
    ReleaseA,      // A's own reply came
    ReleaseB,
    DestroyA,      // A is closed with its request out
    DestroyB,
    SendReply,     // a request out whose callback carries a hold
    DeliverReply,  // that reply arrives (its screen may be gone)
    DropReply,     // the request is dropped unanswered: its callback is destroyed
    ReleaseTwice,  // A lets go twice: the second does nothing
};

struct Step {
    Op op;
    bool shownAfter;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class SpinnerHoldTest : public ::testing::Test {
protected:
    test::Harness h;
    bool shown = false;
    int shows = 0, hides = 0;

    void SetUp() override {
        SpinnerHold::Current().show = [this](engine::Object*) {
            ++shows;
            shown = true;
        };
        SpinnerHold::Current().hide = [this] {
            ++hides;
            shown = false;
        };
    }
};

TEST_F(SpinnerHoldTest, StaysUpWhileAnyHolderLivesAndGoesWithTheLast) {
    const std::vector<Case> cases = {
        {"one screen, its reply", {{Op::TakeA, true}, {Op::ReleaseA, false}}},
        {"two screens overlapping, first done first",
         {{Op::TakeA, true}, {Op::TakeB, true}, {Op::ReleaseA, true}, {Op::ReleaseB, false}}},
        {"two screens overlapping, last asked done first",
         {{Op::TakeA, true}, {Op::TakeB, true}, {Op::ReleaseB, true}, {Op::ReleaseA, false}}},
        {"a screen closed with its request out",
         {{Op::TakeA, true}, {Op::DestroyA, false}}},
        {"a screen closed while another still waits",
         {{Op::TakeA, true}, {Op::TakeB, true}, {Op::DestroyA, true}, {Op::ReleaseB, false}}},
        {"a reply after its screen is gone",
         {{Op::TakeA, true}, {Op::SendReply, true}, {Op::DestroyA, true}, {Op::DeliverReply, false}}},
        {"a request dropped unanswered",
         {{Op::SendReply, true}, {Op::DropReply, false}}},
        {"a hold dropped early, the reply later",
         {{Op::SendReply, true}, {Op::TakeA, true}, {Op::ReleaseA, true}, {Op::DeliverReply, false}}},
        {"a second release of one hold takes nothing of another's",
         {{Op::TakeA, true}, {Op::TakeB, true}, {Op::ReleaseTwice, true}, {Op::ReleaseB, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<WaitingScreen> a(engine::Object::Create("A")->AddComponent<WaitingScreen>());
        engine::Ref<WaitingScreen> b(engine::Object::Create("B")->AddComponent<WaitingScreen>());
        // Stored as the request pipeline stores a callback: copied, then called, then destroyed.
        std::function<void()> reply;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::TakeA: a->hold = SpinnerHold::Take(); break;
                case Op::TakeB: b->hold = SpinnerHold::Take(); break;
                case Op::ReleaseA: a->hold.Release(); break;
                case Op::ReleaseB: b->hold.Release(); break;
                case Op::DestroyA: engine::Destroy(a->GetObject()); break;
                case Op::DestroyB: engine::Destroy(b->GetObject()); break;
                case Op::SendReply:
                    // Its screen may be gone when it comes: the hold goes all the same.
                    reply = [spinner = SpinnerHold::Take()]() mutable { spinner.Release(); };
                    break;
                case Op::DeliverReply: {
                    auto copy = reply;  // a copy of the hold is the same hold
                    copy();
                    EXPECT_GE(SpinnerHold::Count(), 0);
                    break;
                }
                case Op::DropReply: reply = nullptr; break;
                case Op::ReleaseTwice:
                    a->hold.Release();
                    a->hold.Release();
                    break;
            }
            h.Step(1.0 / 60);  // deferred destruction runs at the end of the frame
            EXPECT_EQ(shown, step.shownAfter) << "after step " << static_cast<int>(step.op);
        }
        if (a) engine::Destroy(a->GetObject());
        if (b) engine::Destroy(b->GetObject());
        reply = nullptr;
        h.Step(1.0 / 60);
        EXPECT_EQ(SpinnerHold::Count(), 0);
        EXPECT_FALSE(shown);
    }
}

TEST_F(SpinnerHoldTest, AnEmptyHoldHoldsNothingAndCopiesAreOneHold) {
    SpinnerHold none;
    EXPECT_FALSE(none.Holding());
    none.Release();
    EXPECT_EQ(hides, 0);

    SpinnerHold first = SpinnerHold::Take();
    EXPECT_TRUE(first.Holding());
    EXPECT_EQ(SpinnerHold::Count(), 1);
    SpinnerHold copy = first;
    copy.Release();
    EXPECT_FALSE(first.Holding());
    EXPECT_EQ(SpinnerHold::Count(), 0);
    EXPECT_EQ(hides, 1);
}

}  // namespace
