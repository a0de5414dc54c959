#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

// The phases of one frame, in the order Engine::Tick runs them:
//
//   Input        input devices deliver this frame's touches, mouse and keys
//   MainThread   the main-thread queue: HTTP completions, worker results, service callbacks;
//                then pending asynchronous scene and resource loads advance
//   Start        Start for components enabled since the last frame
//   Update       Update on every active, enabled, started component
//   Routines     routines whose wait is over resume
//   Invokes      named delayed and repeating calls that are due
//   Animation    tweens and animators
//   LateUpdate   LateUpdate on the same set as Update
//   Layout       UI layout
//   Triggers     2D trigger enter and exit
//   EndOfFrame   routines waiting for the end of the frame resume
//   Render       the renderer, when one is attached
//   Destroy      objects and components marked by Destroy are torn down
//
// Edits to a list during its own phase are safe: an item added runs from the
// next frame, an item removed is skipped at once.
enum class Phase { Input, MainThread, Start, Update, Routines, Invokes, Animation, LateUpdate, Layout, Triggers, EndOfFrame, Render, Destroy };

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    // Distinct for every engine made in this process: caches keyed on it last one run.
    uint64_t RunId() const { return runId_; }

    // One frame of dt unscaled seconds.
    void Tick(double dt);
    // One frame of the time the clock says has passed since the last one.
    void RunFrame();

    // Work of another layer run in a phase, after the engine's own work of that phase.
    uint64_t AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(uint64_t id);

    MainThreadQueue& MainThread() { return mainThread_; }
    SceneManager& Scenes() { return *scenes_; }
    Resources& GetResources() { return *resources_; }
    Clock& GetClock() { return *clock_; }
    bool InFrame() const { return inFrame_; }

    // Tears down everything marked by Destroy now (the harness calls it between frames).
    void FlushDestroyed();

    // Number of components that get Update each frame.
    size_t UpdateListSize() const;

    // Defers Awake and OnEnable of components added until the outermost scope ends,
    // so a builder can set their fields first.
    class ActivationScope {
    public:
        ActivationScope();
        ~ActivationScope();
        ActivationScope(const ActivationScope&) = delete;
        ActivationScope& operator=(const ActivationScope&) = delete;
    };

private:
    friend class Object;
    friend class Component;
    friend class Application;
    friend void Destroy(Object*);
    friend void Destroy(Component*);
    friend void Destroy(Object*, double);
    friend struct Routine::SuspendAwaiter;
    friend struct Routine::FinalAwaiter;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Clock> clock_;
    MainThreadQueue mainThread_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;
    bool inFrame_ = false;
    double lastClock_ = 0.0;
    uint64_t runId_ = 0;

    // Called by Object and Component.
    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool hierarchyChange);
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void RunPhase(Phase phase);
};

}  // namespace engine
