#pragma once

#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class Object;
class Engine;

// Base of everything attached to an Object. Lifecycle hooks are called by the
// engine in the documented order; see Engine.h.
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    Object* GetObject() const { return owner_; }
    Object* gameObject() const { return owner_; }
    const std::string& Name() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    // Plain components are always enabled; Behaviour exposes the switch.
    bool IsEnabledSelf() const { return enabled_; }
    bool IsActiveAndEnabled() const { return lifecycleEnabled_; }
    bool IsDestroying() const { return destroying_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Named delayed and repeating calls on scaled time, keyed by (component, name).
    void Invoke(const std::string& name, double delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines hosted by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Methods callable by name through Object::SendMessage and animation events.
    using MessageHandler = std::function<void(const std::any&)>;
    void RegisterMessage(const std::string& method, MessageHandler handler);
    bool ReceiveMessage(const std::string& method, const std::any& arg);
    bool HasMessage(const std::string& method) const;

protected:
    void SetEnabledInternal(bool enabled);

private:
    friend class Object;
    friend class Engine;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool lifecycleEnabled_ = false;  // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool inStartList_ = false;
    bool pendingActivation_ = false;
    bool destroying_ = false;
    int32_t updateSlot_ = -1;
    std::unordered_map<std::string, MessageHandler> messages_;
};

// A component with an enabled switch.
class Behaviour : public Component {
public:
    bool Enabled() const { return IsEnabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
};

}  // namespace engine
