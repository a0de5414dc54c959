#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// A call to a method by name on the animated object's components at a time of a state.
struct AnimationEvent {
    float time = 0;  // seconds into the state
    std::string functionName;
    std::any argument;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    // Poses the object for a normalized time (0..1 within the current loop), when set.
    std::function<void(Object&, float normalizedTime)> sample;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
    bool canTransitionToSelf = false;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    const AnimatorState* Find(const std::string& state) const;
    int IndexOf(const std::string& state) const;
};

// The states, transitions and parameters an Animator plays. Controllers are
// resources: register one under a path and load it with Resources::Load.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // State name -> the float parameter that multiplies its speed; a negative value plays it backwards.
    std::map<std::string, std::string> speedParameters;

    const AnimatorParameter* FindParameter(const std::string& parameter) const;

    // Makes Resources::Load<AnimatorController>(path) answer with this controller
    // (for the current engine).
    static void Register(const std::string& path, std::shared_ptr<const AnimatorController> controller);
};

}  // namespace engine
