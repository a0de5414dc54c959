/*
 * Runs an Animator on a small controller built in code and checks its state changes, event times,
 * playback position and backward play. The fixture registers the controller under a resource path,
 * then puts a sink and an animator on the same object, so animation events sent to that object
 * land in the sink's list. Tests set parameters or call Play, advance the game clock through h,
 * and read back the state name, the normalized time or the recorded calls. Event times are
 * compared with a tolerance of about one 1/60 s frame, because events are raised as frames run.
 */
#include <any>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/anim/Animator.h"

namespace uitest {
namespace {

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;

// Records the animation events that reach it, with the game time.
struct EventSink : engine::Behaviour {
    std::vector<std::pair<std::string, double>> calls;
    void Awake() override {
        // m points to a string literal, so the copy held by the handler stays valid after the loop
        // has ended.
        for (const char* m : {"OnHit", "OnAnimationFinished", "OnLoop"})
            RegisterMessage(m, [this, m](const std::any&) { calls.push_back({m, engine::Time::time}); });
    }
};

std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Card";
    c->parameters = {{"Launch", AnimatorParameterType::Trigger}, {"Near", AnimatorParameterType::Bool}, {"Speed", AnimatorParameterType::Float}};
    engine::AnimatorLayer layer;
    layer.states = {
        {"Idle", 1.0f, true, 1.0f, {{0.5f, "OnLoop", {}}}, nullptr},
        {"Launch", 0.5f, false, 1.0f, {{0.25f, "OnHit", {}}, {0.5f, "OnAnimationFinished", {}}}, nullptr},
        {"Highlight", 1.0f, true, 1.0f, {}, nullptr},
        {"Fast", 1.0f, true, 1.0f, {}, nullptr},
    };
    // An empty source name ties the Launch transition to no particular state. Launch goes back to
    // Idle without a condition, on exit time 1.0, which is one full pass of its 0.5 s. Near is
    // tested both ways so that Highlight can be entered and left again.
    layer.transitions = {
        {"", "Launch", {{AnimatorConditionMode::If, "Launch", 0}}, false, 1.0f, false},
        {"Launch", "Idle", {}, true, 1.0f, false},
        {"Idle", "Highlight", {{AnimatorConditionMode::If, "Near", 0}}, false, 1.0f, false},
        {"Highlight", "Idle", {{AnimatorConditionMode::IfNot, "Near", 0}}, false, 1.0f, false},
        {"Idle", "Fast", {{AnimatorConditionMode::Greater, "Speed", 2.0f}}, false, 1.0f, false},
    };
    c->layers.push_back(layer);
    return c;
}

class AnimatorTest : public UiTest {
protected:
    // The controller must be registered before Load asks for its path, since an unregistered path
    // loads as null.
    void SetUp() override {
        AnimatorController::Register("Animations/Card", Controller());
        Object* o = Object::Create("Card");
        sink = o->AddComponent<EventSink>();
        anim = o->AddComponent<Animator>();
        anim->runtimeAnimatorController = h.Engine().GetResources().Load<AnimatorController>("Animations/Card");
    }
    std::string State() { return anim->GetCurrentAnimatorStateInfo(0).name; }
    EventSink* sink = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ControllerLoadsAsAResource) {
    ASSERT_NE(anim->runtimeAnimatorController, nullptr);
    EXPECT_EQ(anim->runtimeAnimatorController->name, "Card");
    EXPECT_EQ(h.Engine().GetResources().Load<AnimatorController>("Animations/None"), nullptr);
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesAndLoopsRepeatThem) {
    // Idle loops every 1 s with its event at 0.5 s, so 2.6 s covers 0.5, 1.5 and 2.5 and stops
    // well before 3.5.
    h.Step(2.6);
    ASSERT_EQ(sink->calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sink->calls[i].first, "OnLoop");
        EXPECT_NEAR(sink->calls[i].second, 0.5 + static_cast<double>(i), 1.0 / 60 + 1e-6);
    }
}

TEST_F(AnimatorTest, TriggerPlaysAStateThatCallsBackAndReturns) {
    h.Step(0.1);
    anim->SetTrigger("Launch");
    // Taken before the frame that performs the transition, so OnHit is due between 0.25 s and 0.25
    // s plus two frames after it.
    double start = engine::Time::time;
    h.Frame();
    EXPECT_EQ(State(), "Launch");
    EXPECT_FALSE(anim->IsTriggerSet("Launch"));  // used up
    h.Step(0.6);
    ASSERT_GE(sink->calls.size(), 2u);
    EXPECT_EQ(sink->calls[0].first, "OnHit");
    EXPECT_NEAR(sink->calls[0].second - start, 0.25 + 1.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_EQ(sink->calls[1].first, "OnAnimationFinished");
    EXPECT_EQ(State(), "Idle");  // exit time reached
}

TEST_F(AnimatorTest, BoolsAndFloatsDriveTransitions) {
    h.Frame();
    anim->SetBool("Near", true);
    h.Frame();
    EXPECT_EQ(State(), "Highlight");
    anim->SetBool("Near", false);
    h.Frame();
    EXPECT_EQ(State(), "Idle");
    // The Greater condition compares with 2.0, so 1.5 leaves Idle alone and 2.5 moves on to Fast.
    anim->SetFloat("Speed", 1.5f);
    h.Frame();
    EXPECT_EQ(State(), "Idle");
    anim->SetFloat("Speed", 2.5f);
    h.Frame();
    EXPECT_EQ(State(), "Fast");
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    h.Frame();
    // 0.6 of the 0.5 s state is 0.3 s, so the 0.2 s step below just reaches the end. Play takes
    // effect at once, without waiting for a frame.
    anim->Play("Launch", 0, 0.6f);
    EXPECT_EQ(State(), "Launch");
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5);
    h.Step(0.2);
    // OnHit (at 0.25 s = 0.5) was skipped; the end event fires.
    ASSERT_EQ(sink->calls.size(), 1u);
    EXPECT_EQ(sink->calls[0].first, "OnAnimationFinished");
    // An unknown state name changes nothing: the animator stays in Idle, where the exit time has
    // already brought it.
    anim->Play("Nope");
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    h.Frame();
    anim->SetEnabled(false);
    h.Step(2.0);
    EXPECT_TRUE(sink->calls.empty());
    anim->SetEnabled(true);
    // Idle resumes from where it was halted. Had its clock run on while disabled, events would
    // have been recorded during the 2 s above.
    h.Step(0.6);
    EXPECT_EQ(sink->calls.size(), 1u);
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsCleanly) {
    sink->RegisterMessage("OnHit", [this](const std::any&) { engine::Destroy(anim->GetObject()); });
    anim->SetTrigger("Launch");
    // Runs on past the 0.5 s end of Launch, so frames also pass after the animator has been
    // destroyed inside its own event. From here the sink and anim pointers must not be used, which
    // is why the check looks the object up by name.
    h.Step(1.0);
    EXPECT_EQ(h.Find("Card"), nullptr);
}

// A state whose speed follows a float parameter: 1 plays it forward, -1 from its end back to its start.
TEST_F(AnimatorTest, ASpeedParameterPlaysAStateBackwards) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Reverse", AnimatorParameterType::Float, 1.0f}};
    engine::AnimatorLayer layer;
    engine::AnimatorState pop;
    pop.name = "Pop";
    pop.length = 0.5f;
    std::vector<float> poses;
    // poses is captured by reference, so the sampler may run only while this test body is active.
    pop.sample = [&poses](Object&, float t) { poses.push_back(t); };
    layer.states = {pop};
    c->layers = {layer};
    c->speedParameters["Pop"] = "Reverse";
    anim->runtimeAnimatorController = c;

    anim->Play("Pop", 0, 0);
    h.Step(0.25);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f) << "the default 1 plays forward";
    anim->SetFloat("Reverse", -1);
    // Starting at 1 with speed -1, 0.25 s of a 0.5 s state leads back to 0.5. The next 0.5 s would
    // lead to -0.5, but the time is held at 0 and that pose is sampled.
    anim->Play("Pop", 0, 1);
    h.Step(0.25);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f);
    h.Step(0.5);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "it stops at its start";
    ASSERT_FALSE(poses.empty());
    EXPECT_FLOAT_EQ(poses.back(), 0.0f);
}

}  // namespace
}  // namespace uitest
