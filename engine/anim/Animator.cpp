/*
 * Steps the enabled animators of an engine in its animation phase, turning elapsed time into state
 * time, poses, event calls and state changes. OnEnable and OnDisable keep the per-engine list,
 * while the setters and Play change stored values that the next Step reads. EnsureLayers rebuilds
 * the per-layer state when the controller pointer changes, so the code that sets values or
 * advances layers calls it first. Within a step a layer poses, then sends its events, then looks
 * for a transition, so a handler can influence the choice made in the same step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/PerEngine.h"

namespace engine {

namespace {
// The enabled animators of one engine, stepped in the animation phase after the tweens.
struct AnimatorRunner {
    explicit AnimatorRunner(Engine& engine) {
        engine.AddSystem(Phase::Animation, [this] {
            // Works on a copy because Step runs event handlers, and these may enable or disable
            // animators and so change the list during the loop.
            std::vector<Ref<Animator>> snapshot = animators;
            for (auto& ref : snapshot)
                if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Step(Time::deltaTime);
            animators.erase(std::remove_if(animators.begin(), animators.end(), [](const Ref<Animator>& r) { return !r; }),
                            animators.end());
        });
    }
    std::vector<Ref<Animator>> animators;
};
constexpr double kEntered = -1e-9;  // "before time 0", so events at 0 fire on the first step
}  // namespace

void Animator::OnEnable() {
    if (auto* r = PerEngine<AnimatorRunner>::Get()) r->animators.push_back(Ref<Animator>(this));
}

// Takes this animator off the list, along with refs whose target is gone, so that enabling it
// again does not leave it listed twice.
void Animator::OnDisable() {
    if (auto* r = PerEngine<AnimatorRunner>::Find())
        r->animators.erase(std::remove_if(r->animators.begin(), r->animators.end(),
                                          [this](const Ref<Animator>& a) { return !a || a.Get() == this; }),
                           r->animators.end());
    // Clearing builtFor_ makes the next EnsureLayers start over from default states and parameter
    // values. With keepStateOnDisable the states, times, parameters and triggers carry on where
    // they were.
    if (!keepStateOnDisable) {
        layers_.clear();
        builtFor_ = nullptr;
        triggers_.clear();
    }
}

// Does nothing while the controller pointer and layer count match what was built. A rebuild
// discards float, int and bool values, including those set before the controller was assigned, but
// leaves triggers_ alone.
void Animator::EnsureLayers() {
    const AnimatorController* c = runtimeAnimatorController.get();
    if (builtFor_ == c && layers_.size() == (c ? c->layers.size() : 0)) return;
    builtFor_ = c;
    layers_.assign(c ? c->layers.size() : 0, LayerState{});
    floats_.clear();
    ints_.clear();
    bools_.clear();
    if (!c) return;
    for (const auto& p : c->parameters) {
        if (p.type == AnimatorParameterType::Float) floats_[p.name] = p.defaultFloat;
        if (p.type == AnimatorParameterType::Int) ints_[p.name] = p.defaultInt;
        if (p.type == AnimatorParameterType::Bool) bools_[p.name] = p.defaultBool;
    }
    for (size_t i = 0; i < c->layers.size(); ++i) {
        const AnimatorLayer& layer = c->layers[i];
        // An empty default name picks state 0. A name that is not found gives -1, as does a layer
        // without states, and Step then skips that layer until Play enters a state.
        int start = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : layer.IndexOf(layer.defaultState);
        if (start >= 0) Enter(layers_[i], layer, start, 0);
    }
}

void Animator::Enter(LayerState& ls, const AnimatorLayer& layer, int state, double time) {
    ls.state = state;
    ls.time = time;
    // Step fires events later than prev, so starting at 0 needs a prev just below 0. When entering
    // at 1.0 s, events at or before 1.0 s do not fire.
    ls.prev = time <= 0 ? kEntered : time;
    (void)layer;
}

void Animator::SetTrigger(const std::string& name) {
    EnsureLayers();
    triggers_.insert(name);
}
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
// Builds the layers before storing, since a later build would overwrite the new value with the
// default. SetFloat and SetInteger keep the same order.
void Animator::SetBool(const std::string& name, bool v) {
    EnsureLayers();
    bools_[name] = v;
}
// Reads only what is stored and does not build, so a name with no value reads as false. GetFloat
// and GetInteger give 0 in that case.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float v) {
    EnsureLayers();
    floats_[name] = v;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(const std::string& name, int v) {
    EnsureLayers();
    ints_[name] = v;
}
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

// Value for numeric conditions and speed multipliers: a stored float wins over a stored int of the
// same name, then comes the controller's default float, then 0.
float Animator::Number(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = ints_.find(name); it != ints_.end()) return static_cast<float>(it->second);
    if (const AnimatorController* c = runtimeAnimatorController.get())
        if (const AnimatorParameter* p = c->FindParameter(name)) return p->defaultFloat;
    return 0;
}

bool Animator::HasState(const std::string& state, int layer) const {
    const AnimatorController* c = runtimeAnimatorController.get();
    return c && layer >= 0 && static_cast<size_t>(layer) < c->layers.size() && c->layers[static_cast<size_t>(layer)].Find(state);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureLayers();
    const AnimatorController* c = runtimeAnimatorController.get();
    if (!c) return;
    // With a negative layer the layers are searched in order and the break below stops at the
    // first one that has the state. A layer index past the end changes nothing.
    size_t from = layer < 0 ? 0 : static_cast<size_t>(layer);
    size_t to = layer < 0 ? c->layers.size() : from + 1;
    for (size_t i = from; i < to && i < c->layers.size(); ++i) {
        int s = c->layers[i].IndexOf(state);
        if (s < 0) continue;
        const AnimatorState& st = c->layers[i].states[static_cast<size_t>(s)];
        if (normalizedTime < 0) {
            if (layers_[i].state != s) Enter(layers_[i], c->layers[i], s, 0);
        } else {
            // The start is a fraction of the length: 0.5 in a 2 s state enters at 1.0 s. This
            // restarts the state even when it is already playing.
            Enter(layers_[i], c->layers[i], s, static_cast<double>(normalizedTime) * st.length);
        }
        if (layer < 0) break;
    }
}

// Returns a default info with an empty name when there is no controller, the layer is out of range
// or not built yet, or no state is playing.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorController* c = runtimeAnimatorController.get();
    if (!c || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (ls.state < 0) return info;
    const AnimatorState& st = c->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    info.name = st.name;
    info.length = st.length;
    info.loop = st.loop;
    info.normalizedTime = st.length > 0 ? static_cast<float>(ls.time / st.length) : 1.0f;
    return info;
}

// All conditions must hold, so an empty list passes; that is how a transition with only an exit
// time gets through. Triggers are only looked at here, and Consume clears them once the transition
// is taken.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        bool isTrigger = false;
        if (const AnimatorController* ctl = runtimeAnimatorController.get())
            if (const AnimatorParameter* p = ctl->FindParameter(c.parameter)) isTrigger = p->type == AnimatorParameterType::Trigger;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                // A parameter counts as a trigger if the controller declares it so or if it is
                // currently set as one; otherwise its bool value decides.
                if (isTrigger || triggers_.count(c.parameter)) {
                    if (!triggers_.count(c.parameter)) return false;
                } else if (!GetBool(c.parameter)) {
                    return false;
                }
                break;
            case AnimatorConditionMode::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(Number(c.parameter) > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(Number(c.parameter) < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (Number(c.parameter) != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (Number(c.parameter) == c.threshold) return false;
                break;
        }
    }
    return true;
}

void Animator::Consume(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorConditionMode::If) triggers_.erase(c.parameter);
}

void Animator::Step(float dt) {
    EnsureLayers();
    const AnimatorController* c = runtimeAnimatorController.get();
    if (!c) return;
    // Event handlers may destroy this animator, so the ref is tested before members are used again
    // after a call.
    Ref<Animator> self(this);
    for (size_t li = 0; li < c->layers.size() && li < layers_.size(); ++li) {
        const AnimatorLayer& layer = c->layers[li];
        if (layers_[li].state < 0) continue;
        {
            LayerState& ls = layers_[li];
            const AnimatorState& st = layer.states[static_cast<size_t>(ls.state)];
            const auto parameter = c->speedParameters.find(st.name);
            const float multiplier = parameter == c->speedParameters.end() ? 1.0f : Number(parameter->second);
            // The factors multiply, so one negative factor runs the state backwards: dt 0.1 at
            // speed 2 with multiplier -1 moves the time by -0.2 s.
            ls.time += static_cast<double>(dt) * speed * st.speed * multiplier;
            double len = st.length;
            // A state that does not loop rests at its end, where later steps have from equal to to
            // and so fire no event twice. Looping time keeps growing and is wrapped only for the
            // pose.
            if (!st.loop && ls.time > len) ls.time = len;
            if (!st.loop && ls.time < 0) ls.time = 0;
            double from = ls.prev, to = ls.time;
            // Stored before the handlers run, so that a Play made by one of them keeps the prev
            // set by Enter.
            ls.prev = ls.time;
            // Events whose times were passed this step, loop by loop.
            std::vector<const AnimationEvent*> due;
            // Only forward movement fires events; a state played backwards sends none.
            if (to > from) {
                if (st.loop && len > 0) {
                    // Tests the event in each loop touched by the step. With length 2, from 1.5
                    // and to 4.25, loops 0 to 2 are tried, and an event at 0.5 s falls at 0.5, 2.5
                    // and 4.5, so only 2.5 fires. The max keeps a freshly entered state from
                    // starting at loop -1.
                    long first = static_cast<long>(std::floor(std::max(0.0, from) / len));
                    long last = static_cast<long>(std::floor(to / len));
                    for (long k = first; k <= last; ++k)
                        for (const auto& e : st.events) {
                            double at = k * len + e.time;
                            if (at > from && at <= to) due.push_back(&e);
                        }
                } else {
                    for (const auto& e : st.events)
                        if (e.time > from && e.time <= to) due.push_back(&e);
                }
            }
            if (st.sample && GetObject()) {
                // For a looping state of length 2 at time 4.5, fmod leaves 0.5 and the pose is
                // taken at 0.25. A state without length is posed at its end.
                float n = len > 0 ? static_cast<float>(st.loop ? std::fmod(to, len) / len : to / len) : 1.0f;
                st.sample(*GetObject(), n);
            }
            for (const AnimationEvent* e : due) {
                if (!self || !GetObject()) return;
                GetObject()->SendMessage(e->functionName, e->argument);
            }
            if (!self) return;
        }
        // Looked up again because an event handler may have called Play and put the layer in
        // another state.
        LayerState& ls = layers_[li];
        const AnimatorState& st = layer.states[static_cast<size_t>(ls.state)];
        float normalized = st.length > 0 ? static_cast<float>(ls.time / st.length) : 1.0f;
        for (const AnimatorTransition& t : layer.transitions) {
            // A transition from any state skips the state it leads to, unless canTransitionToSelf
            // allows a restart.
            bool fromHere = t.from.empty() ? (t.canTransitionToSelf || t.to != st.name) : t.from == st.name;
            if (!fromHere) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            // For a looping state normalized counts past 1, so an exit time once reached stays
            // reached in later loops.
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            int target = layer.IndexOf(t.to);
            if (target < 0) continue;
            // Triggers are consumed only after the target state is found, so a transition that
            // cannot be followed leaves them set for others.
            Consume(t);
            Enter(ls, layer, target, 0);
            // At most one transition per layer and step, with earlier entries in the list taking
            // precedence. The new state begins to advance on the next step.
            break;
        }
    }
}

}  // namespace engine
