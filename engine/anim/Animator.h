#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // loops count up past 1
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Plays a controller on its object in the animation phase: advances the current
// state of each layer, calls its events when their times pass, and follows the
// first transition whose conditions hold. Triggers stay set until a transition uses them.
class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Switches a layer (-1: the first) to a state at once; normalizedTime < 0
    // keeps the time when the state is already playing, else starts it from 0.
    void Play(const std::string& state, int layer = -1, float normalizedTime = -1.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(const std::string& state, int layer = 0) const;

    // Advances by dt seconds (the animation phase calls this).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        double time = 0;
        double prev = -1;
    };
    void EnsureLayers();
    void Enter(LayerState& ls, const AnimatorLayer& layer, int state, double time);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Consume(const AnimatorTransition& t);
    float Number(const std::string& name) const;

    std::vector<LayerState> layers_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    const AnimatorController* builtFor_ = nullptr;
};

}  // namespace engine
