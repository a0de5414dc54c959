/*
 * Runs the frame loop and the life of components. Tick advances the time values and runs the
 * phases in a fixed order, and the phases work through the lists kept in Engine::Impl. Activation
 * calls Awake and OnEnable at once but leaves Start to a later Start phase, and a component joins
 * the update list only once started. Destruction marks at once and frees in a flush at the end of
 * the frame. Callbacks may change the lists being walked, so entries are mostly marked or nulled
 * first and erased afterwards.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// Not reset with the engine, so each engine built in this process gets a run id of its own.
uint64_t gRunCounter = 0;
}

// One routine from start to end. root is the outermost coroutine and top the innermost one, which
// is resumed next: if A awaits B and B awaits C, root is A and top is C. The single wait state
// belongs to whichever coroutine is on top.
struct RoutineTask {
    uint64_t id = 0;
    Ref<Component> host;
    Component* hostRaw = nullptr;  // identity only, for StopAllRoutines; never dereferenced
    Routine root;
    std::coroutine_handle<> top;
    WaitState wait;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// A pending named call. Cancelling only sets the flag, and StepInvokes erases the entry after its
// walk, so a callback can cancel itself or others.
struct InvokeEntry {
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    std::string name;
    double due = 0.0;
    double rate = -1.0;  // < 0: one shot
    std::function<void()> fn;
    bool cancelled = false;
};

struct SystemEntry {
    uint64_t id;
    Phase phase;
    std::function<void()> fn;
    bool removed = false;
};

struct Engine::Impl {
    // A component's updateSlot_ is its index here, or -1 when it is not listed. Removal leaves a
    // null in the slot, which keeps the other indexes valid during a walk.
    std::vector<Component*> updateList;
    bool updateListDirty = false;
    std::vector<Ref<Component>> startList;

    std::vector<std::unique_ptr<RoutineTask>> routines;
    uint64_t nextRoutineId = 0;

    std::vector<std::unique_ptr<InvokeEntry>> invokes;

    std::vector<Ref<Object>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;

    std::vector<SystemEntry> systems;
    uint64_t nextSystemId = 0;

    // Above zero, newly attached components wait in deferredActivation until the outermost scope
    // closes.
    int activationDepth = 0;
    std::vector<Ref<Component>> deferredActivation;

    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;

    void TearDownComponent(Component* c);

    RoutineTask* FindTask(uint64_t id) {
        for (auto& t : routines)
            if (t->id == id) return t.get();
        return nullptr;
    }

    void RemoveFromUpdate(Component* c) {
        if (c->updateSlot_ >= 0) {
            updateList[static_cast<size_t>(c->updateSlot_)] = nullptr;
            c->updateSlot_ = -1;
            updateListDirty = true;
        }
    }
    void AddToUpdate(Component* c) {
        if (c->updateSlot_ >= 0) return;
        c->updateSlot_ = static_cast<int32_t>(updateList.size());
        updateList.push_back(c);
    }
    // Closes the gaps and keeps the order: [A, null, B] becomes [A, B] and B's slot goes from 2 to
    // 1. It shifts indexes, so it belongs after a walk, not inside one.
    void CompactUpdateList() {
        if (!updateListDirty) return;
        size_t w = 0;
        for (size_t r = 0; r < updateList.size(); ++r) {
            Component* c = updateList[r];
            if (!c) continue;
            c->updateSlot_ = static_cast<int32_t>(w);
            updateList[w++] = c;
        }
        updateList.resize(w);
        updateListDirty = false;
    }

    // Kills every routine of a host, now or, for one that is running, when it next suspends.
    void StopRoutinesOf(Component* host) {
        for (auto& t : routines) {
            if (t->hostRaw == host && !t->done) t->stopped = true;
        }
        PruneRoutines();
    }
    void PruneRoutines() {
        routines.erase(std::remove_if(routines.begin(), routines.end(),
                                      [](const std::unique_ptr<RoutineTask>& t) {
                                          // A running task is kept even when stopped, because
                                          // ResumeTask is still using it further up the call
                                          // stack. A later prune removes it.
                                          return (t->done || t->stopped) && !t->running;
                                      }),
                       routines.end());
    }

    void ResumeTask(RoutineTask& t) {
        // Cleared before resuming, since the next co_await stores its own wait here. Clearing
        // afterwards would wipe that out.
        t.wait = WaitState{};
        t.running = true;
        t.top.resume();
        t.running = false;
        Routine::promise_type& p = t.root.GetHandle().promise();
        // Only the end of the root finishes the task. An error left in its promise is rethrown
        // just to reach its message, then logged, so one failing routine does not stop the others.
        if (t.root.Done()) {
            t.done = true;
            if (p.error) {
                try {
                    std::rethrow_exception(p.error);
                } catch (const std::exception& e) {
                    Debug::LogError(std::string("routine failed: ") + e.what());
                } catch (...) {
                    Debug::LogError("routine failed");
                }
            }
        }
    }

    // The frame test makes a timed wait last at least one frame: a wait of 0 seconds set in frame
    // 7 ends in frame 8 at the earliest. Seconds follows scaled time and stands still at a time
    // scale of 0, while RealSeconds goes on. EndOfFrame is false here because StepRoutines tests
    // for it itself in the end-of-frame pass.
    bool WaitOver(const RoutineTask& t) const {
        const WaitState& w = t.wait;
        switch (w.kind) {
            case WaitKind::Ready: return true;
            case WaitKind::Seconds: return Time::frameCount > w.frame && Time::time >= w.until;
            case WaitKind::RealSeconds: return Time::frameCount > w.frame && Time::unscaledTime >= w.until;
            case WaitKind::NextFrame: return Time::frameCount > w.frame;
            case WaitKind::EndOfFrame: return false;
            case WaitKind::Condition: return Time::frameCount > w.frame && (!w.condition || w.condition());
        }
        return true;
    }

    void StepRoutines(bool endOfFrame) {
        // Ids rather than pointers, because a resumed routine may start others, which grows the
        // vector, or stop some, which frees them. Routines started during the pass are not in this
        // list and have already run up to their first wait.
        std::vector<uint64_t> ids;
        ids.reserve(routines.size());
        for (auto& t : routines) ids.push_back(t->id);
        for (uint64_t id : ids) {
            RoutineTask* t = FindTask(id);
            if (!t || t->done || t->stopped) continue;
            if (!t->host || t->host->destroying_) {
                t->stopped = true;
                continue;
            }
            // Each id is visited once a pass, so a routine that waits for the end of the frame
            // again resumes in the next frame.
            bool due = endOfFrame ? t->wait.kind == WaitKind::EndOfFrame : WaitOver(*t);
            if (!due) continue;
            try {
                ResumeTask(*t);
            } catch (...) {
                t->done = true;
                Debug::LogError("routine failed");
            }
        }
        PruneRoutines();
    }

    void StepInvokes() {
        // Calls added by a callback lie beyond this count and wait for the next frame, even with a
        // delay of 0.
        size_t n = invokes.size();
        for (size_t i = 0; i < n && i < invokes.size(); ++i) {
            InvokeEntry* e = invokes[i].get();
            if (e->cancelled) continue;
            if (!e->owner || e->owner->destroying_) {
                e->cancelled = true;
                continue;
            }
            if (Time::time < e->due) continue;
            if (e->rate < 0) {
                // Marked before the call, so inside fn IsInvoking no longer counts this entry and
                // the same name can be scheduled again.
                e->cancelled = true;
            } else {
                // Adding to due, not to the current time, keeps the rhythm: with a rate of 0.5 and
                // due at 1.0, a frame at 1.1 sets 1.5. A frame at 2.2 would leave 1.5 in the past,
                // so the next call is set to 2.7. A rate of 0 leaves due alone and calls every
                // frame.
                e->due += std::max(e->rate, 0.0);
                if (e->due < Time::time && e->rate > 0) {
                    // Frames longer than the rate call once and move on.
                    e->due = Time::time + e->rate;
                }
            }
            auto fn = e->fn;  // the call may cancel and free the entry
            fn();
        }
        invokes.erase(std::remove_if(invokes.begin(), invokes.end(),
                                     [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; }),
                      invokes.end());
    }
};

Engine::Engine(std::unique_ptr<Clock> clock) : impl_(std::make_unique<Impl>()), clock_(std::move(clock)) {
    assert(gCurrent == nullptr && "one engine at a time");
    if (!clock_) clock_ = std::make_unique<RealClock>();
    // Set before the managers are built, so code they reach can already find the engine.
    gCurrent = this;
    runId_ = ++gRunCounter;
    Time::Reset();
    scenes_.reset(new SceneManager());
    resources_.reset(new Resources());
    // Read last, so the first RunFrame does not count the setup time.
    lastClock_ = clock_->Now();
}

// The flush runs the remaining hooks, so it comes while the managers, the lists and gCurrent still
// exist. gCurrent is cleared only after the managers are gone.
Engine::~Engine() {
    scenes_->DestroyAll();
    FlushDestroyed();
    impl_->routines.clear();
    impl_->invokes.clear();
    scenes_.reset();
    resources_.reset();
    gCurrent = nullptr;
    Time::Reset();
}

Engine* Engine::Current() { return gCurrent; }

uint64_t Engine::AddSystem(Phase phase, std::function<void()> fn) {
    uint64_t id = ++impl_->nextSystemId;
    impl_->systems.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveSystem(uint64_t id) {
    // Only marks the entry, as a system may remove itself or another while RunPhase walks the
    // vector. An unknown id changes nothing.
    for (auto& s : impl_->systems)
        if (s.id == id) s.removed = true;
}

size_t Engine::UpdateListSize() const {
    size_t n = 0;
    // Nulls are holes waiting for compaction and do not count.
    for (Component* c : impl_->updateList)
        if (c) ++n;
    return n;
}

void Engine::RunPhase(Phase phase) {
    Impl& im = *impl_;
    switch (phase) {
        case Phase::Input: break;
        case Phase::MainThread:
            // These run before the Start phase, so a component they activate can get its Start in
            // the same frame.
            mainThread_.Drain();
            scenes_->Step();
            resources_->Step();
            break;
        case Phase::Start: {
            std::vector<Ref<Component>> batch;
            // The swap leaves a fresh list for components activated by a Start call; those start
            // in the next frame.
            batch.swap(im.startList);
            for (auto& ref : batch) {
                Component* c = ref.Get();
                if (!c) continue;
                // Cleared even for a component passed over below, so one disabled before its Start
                // can be listed again when it is next enabled.
                c->inStartList_ = false;
                if (c->started_ || !c->lifecycleEnabled_ || c->destroying_) continue;
                c->started_ = true;
                c->Start();
                // Start may have disabled or destroyed the component. If it was switched off and
                // on again it is already listed, and AddToUpdate then does nothing.
                if (c->lifecycleEnabled_ && !c->destroying_) im.AddToUpdate(c);
            }
            break;
        }
        case Phase::Update: {
            // Components added during the walk lie beyond this count. One enabled again in Update
            // misses this pass but gets LateUpdate in the same frame.
            size_t n = im.updateList.size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = im.updateList[i];
                if (c && !c->destroying_) c->Update();
            }
            im.CompactUpdateList();
            break;
        }
        case Phase::Routines: im.StepRoutines(false); break;
        case Phase::Invokes: im.StepInvokes(); break;
        case Phase::Animation: break;
        case Phase::LateUpdate: {
            size_t n = im.updateList.size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = im.updateList[i];
                if (c && !c->destroying_) c->LateUpdate();
            }
            im.CompactUpdateList();
            break;
        }
        case Phase::Layout: break;
        case Phase::Triggers: break;
        case Phase::EndOfFrame: im.StepRoutines(true); break;
        case Phase::Render: break;
        case Phase::Destroy: {
            // Due times are in scaled time. An object that is already gone just loses its entry,
            // and one that falls due is freed by the flush below in this same phase.
            for (auto it = im.delayedDestroys.begin(); it != im.delayedDestroys.end();) {
                if (!it->object) {
                    it = im.delayedDestroys.erase(it);
                } else if (Time::time >= it->due) {
                    QueueDestroy(it->object.Get());
                    it = im.delayedDestroys.erase(it);
                } else {
                    ++it;
                }
            }
            FlushDestroyed();
            break;
        }
    }
    // Systems of this phase, from a snapshot of ids.
    size_t n = im.systems.size();
    for (size_t i = 0; i < n && i < im.systems.size(); ++i) {
        if (im.systems[i].phase != phase || im.systems[i].removed) continue;
        // Copied because a system that adds another can make the vector move its entries while the
        // function runs.
        auto fn = im.systems[i].fn;
        fn();
    }
    im.systems.erase(std::remove_if(im.systems.begin(), im.systems.end(), [](const SystemEntry& s) { return s.removed; }),
                     im.systems.end());
}

void Engine::Tick(double dt) {
    // A clock that steps back gives a negative difference, which counts as 0 so that time does not
    // run backwards. With dt 0.02 and a time scale of 0.5, time gains 0.01 and unscaledTime 0.02.
    if (dt < 0) dt = 0;
    Time::unscaledDeltaTime = static_cast<float>(dt);
    Time::deltaTime = static_cast<float>(dt * Time::timeScale);
    Time::time += dt * Time::timeScale;
    Time::unscaledTime += dt;
    Time::frameCount += 1;
    inFrame_ = true;
    // The order carries meaning: Start precedes Update, so a component is started before its first
    // update, and Destroy comes last, so what was queued during the frame stays in memory until
    // then.
    for (Phase p : {Phase::Input, Phase::MainThread, Phase::Start, Phase::Update, Phase::Routines, Phase::Invokes,
                    Phase::Animation, Phase::LateUpdate, Phase::Layout, Phase::Triggers, Phase::EndOfFrame,
                    Phase::Render, Phase::Destroy}) {
        RunPhase(p);
    }
    inFrame_ = false;
}

void Engine::RunFrame() {
    double now = clock_->Now();
    double dt = now - lastClock_;
    lastClock_ = now;
    Tick(dt);
}

// ---- activation ----

Engine::ActivationScope::ActivationScope() {
    // While a scope is open, attached components get no hooks, so an object can receive several
    // components before the first Awake runs. Scopes nest: at depth 2, closing the inner one
    // leaves 1 and activates nothing.
    if (gCurrent) gCurrent->impl_->activationDepth++;
}

Engine::ActivationScope::~ActivationScope() {
    Engine* e = gCurrent;
    if (!e) return;
    Impl& im = *e->impl_;
    if (--im.activationDepth > 0) return;
    // Components added by Awake/OnEnable here are handled in this same loop.
    for (size_t i = 0; i < im.deferredActivation.size(); ++i) {
        Component* c = im.deferredActivation[i].Get();
        if (!c) continue;
        // Has to be cleared first, since ActivateComponent turns away a pending component.
        c->pendingActivation_ = false;
        if (c->owner_ && c->owner_->ActiveInHierarchy() && !c->destroying_) e->ActivateComponent(c);
    }
    im.deferredActivation.clear();
}

void Engine::OnComponentAttached(Component* c) {
    if (impl_->activationDepth > 0) {
        c->pendingActivation_ = true;
        impl_->deferredActivation.push_back(Ref<Component>(c));
        return;
    }
    if (c->owner_->ActiveInHierarchy()) ActivateComponent(c);
}

// Awake runs once, even for a component that is switched off; OnEnable also needs the switch on.
// Callers check that the object is active in the hierarchy.
void Engine::ActivateComponent(Component* c) {
    if (c->destroying_ || c->pendingActivation_) return;
    // A hook may destroy the component, so this handle is tested after each one before c is
    // touched again.
    Ref<Component> ref(c);
    if (!c->awoken_) {
        // Set before the hook, so an activation from inside Awake does not call it twice.
        c->awoken_ = true;
        c->Awake();
        if (!ref || c->destroying_) return;
        // Awake may have deactivated the object or disabled the component.
        if (!c->owner_->ActiveInHierarchy()) return;
    }
    if (c->enabled_ && !c->lifecycleEnabled_) {
        // Set before OnEnable, so a component that disables itself there gets its OnDisable, and
        // the check after the hook then keeps it off the start list.
        c->lifecycleEnabled_ = true;
        c->OnEnable();
        if (!ref || c->destroying_ || !c->lifecycleEnabled_) return;
        if (!c->started_) {
            if (!c->inStartList_) {
                c->inStartList_ = true;
                impl_->startList.push_back(ref);
            }
        } else {
            // A component that has started before gets no second Start and goes straight back to
            // the updates.
            impl_->AddToUpdate(c);
        }
    }
}

void Engine::DeactivateComponent(Component* c, bool hierarchyChange) {
    // Comes before the check below, because a component that is switched off can still host
    // routines on an active object.
    if (hierarchyChange) impl_->StopRoutinesOf(c);
    if (!c->lifecycleEnabled_) return;
    // Cleared before the hook, so a nested call from OnDisable returns early.
    c->lifecycleEnabled_ = false;
    impl_->RemoveFromUpdate(c);
    c->OnDisable();
}

// ---- destruction ----

void Engine::QueueDestroy(Object* o) {
    if (!o || o->destroying_) return;
    // Marking the whole subtree at once stops its Start, Update and LateUpdate calls, routines and
    // named calls, though the memory stays until the flush. A child queued after its parent is
    // turned away by the test above.
    o->ForEachInSubtree([](Object* x) {
        x->destroying_ = true;
        for (auto& c : x->components_) c->destroying_ = true;
    });
    impl_->destroyObjects.push_back(Ref<Object>(o));
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    impl_->destroyComponents.push_back(Ref<Component>(c));
}

// Calls OnDisable if the component is enabled, then OnDestroy if its Awake ever ran. A hook that
// throws is logged, so the rest of the flush goes on.
void Engine::Impl::TearDownComponent(Component* c) {
    Impl& im = *this;
    if (c->lifecycleEnabled_) {
        c->lifecycleEnabled_ = false;
        im.RemoveFromUpdate(c);
        try {
            c->OnDisable();
        } catch (...) {
            Debug::LogError("OnDisable failed");
        }
    }
    im.RemoveFromUpdate(c);
    im.StopRoutinesOf(c);
    for (auto& e : im.invokes)
        if (e->ownerRaw == c) e->cancelled = true;
    if (c->awoken_) {
        try {
            c->OnDestroy();
        } catch (...) {
            Debug::LogError("OnDestroy failed");
        }
    }
}

void Engine::FlushDestroyed() {
    Impl& im = *impl_;
    // Hooks may queue further objects or components, so this repeats until both queues are empty.
    // Swapping each queue out first lets them do so during the walk.
    while (!im.destroyObjects.empty() || !im.destroyComponents.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(im.destroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            im.TearDownComponent(c);
            if (!ref) continue;
            Object* owner = c->owner_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Ownership is taken out before the erase, so the component's destructor runs when
                // the list is already in order.
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
            }
        }
        std::vector<Ref<Object>> objs;
        objs.swap(im.destroyObjects);
        for (auto& ref : objs) {
            Object* o = ref.Get();
            if (!o) continue;
            // Handles to all components are gathered first, because hooks may change the subtree.
            // The hooks of the whole subtree run before the object itself is freed.
            std::vector<Ref<Component>> all;
            o->ForEachInSubtree([&](Object* x) {
                for (auto& c : x->components_) all.push_back(Ref<Component>(c.get()));
            });
            for (auto& cref : all)
                if (Component* c = cref.Get()) im.TearDownComponent(c);
            if (!ref) continue;
            Object* parent = o->parent_;
            std::unique_ptr<Object> dead = o->DetachFromOwner();
            // The parent's components are told after the detaching but before the object is freed.
            if (parent) {
                for (auto& c : parent->components_)
                    if (!c->destroying_) c->OnTransformChildrenChanged();
            }
            dead.reset();
        }
    }
    im.CompactUpdateList();
    im.PruneRoutines();
    scenes_->ReleaseDead();
}

void Destroy(Object* object) {
    if (Engine* e = Engine::Current()) e->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (Engine* e = Engine::Current()) e->QueueDestroy(component);
}

void Destroy(Object* object, double delay) {
    Engine* e = Engine::Current();
    if (!e || !object) return;
    if (delay <= 0) {
        e->QueueDestroy(object);
        return;
    }
    // The object is not marked yet and lives on normally until its due time.
    e->impl_->delayedDestroys.push_back({Ref<Object>(object), Time::time + delay});
}

// ---- routines ----

void Routine::SuspendAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    // The wait is stored on the task, not on the coroutine, so the scheduler has one wait to test
    // however deep the nesting. The frame number is what WaitOver measures its one-frame minimum
    // from.
    if (task) {
        state.frame = Time::frameCount;
        task->wait = std::move(state);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A finished child hands control straight back to its parent in the same frame. top must move
    // back too, or the next resume would go to the finished child. A root has no continuation, and
    // the no-op handle returns control to ResumeTask.
    if (p.continuation) {
        if (p.task) {
            p.task->top = p.continuation;
            p.task->wait = WaitState{};
        }
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.promise();
    // The child shares its parent's task, so its waits are recorded there. Returning its handle
    // starts it at once, without a frame in between.
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->top = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    // An error in the child comes out at the parent's co_await, where it can be caught.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {
Routine::SuspendAwaiter MakeSuspend(RoutineTask* task, WaitKind kind, double until, std::function<bool()> cond = {}) {
    Routine::SuspendAwaiter a;
    a.task = task;
    a.state.kind = kind;
    a.state.until = until;
    a.state.condition = std::move(cond);
    return a;
}
}  // namespace

Routine::SuspendAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    // The deadline is fixed at the co_await: 2 seconds asked for at time 10 end at 12. The
    // next-frame and end-of-frame waits pass 0, as nothing reads the deadline for them.
    return MakeSuspend(task, WaitKind::Seconds, Time::time + w.seconds);
}
Routine::SuspendAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    return MakeSuspend(task, WaitKind::RealSeconds, Time::unscaledTime + w.seconds);
}
Routine::SuspendAwaiter Routine::promise_type::await_transform(WaitNextFrame) {
    return MakeSuspend(task, WaitKind::NextFrame, 0);
}
Routine::SuspendAwaiter Routine::promise_type::await_transform(WaitEndOfFrame) {
    return MakeSuspend(task, WaitKind::EndOfFrame, 0);
}
Routine::SuspendAwaiter Routine::promise_type::await_transform(WaitCondition w) {
    // A condition that already holds does not suspend.
    bool ready = !w.condition || w.condition();
    // The condition has to be tested before this move takes it away.
    auto a = MakeSuspend(task, WaitKind::Condition, 0, std::move(w.condition));
    a.ready = ready;
    return a;
}

// Returns an empty handle if there is no engine, the routine is invalid or done, or the host is
// inactive or being destroyed.
RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e || !routine.Valid() || routine.Done()) return {};
    if (destroying_ || !owner_ || !owner_->ActiveInHierarchy()) {
        Debug::LogWarning("routine not started: host " + Name() + " is inactive");
        return {};
    }
    Engine::Impl& im = *e->impl_;
    auto task = std::make_unique<RoutineTask>();
    task->id = ++im.nextRoutineId;
    task->host = Ref<Component>(this);
    task->hostRaw = this;
    task->root = std::move(routine);
    // The promise can keep this address: when the vector grows it moves the owning pointers, not
    // the tasks.
    task->root.GetHandle().promise().task = task.get();
    task->top = task->root.GetHandle();
    RoutineTask* raw = task.get();
    im.routines.push_back(std::move(task));
    // The body runs at once up to its first wait.
    try {
        im.ResumeTask(*raw);
    } catch (...) {
        raw->done = true;
    }
    // Taken before the prune, which frees a routine that ended in its first stretch. The handle
    // then matches no task and reads as not running.
    RoutineHandle h{raw->id};
    im.PruneRoutines();
    return h;
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine* e = Engine::Current();
    if (!e || !handle) return;
    if (RoutineTask* t = e->impl_->FindTask(handle.id)) {
        // Only the host can stop its routine; a handle of another component's routine is ignored.
        if (t->hostRaw == this) t->stopped = true;
    }
    e->impl_->PruneRoutines();
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->impl_->StopRoutinesOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Engine* e = Engine::Current();
    if (!e || !handle) return false;
    RoutineTask* t = e->impl_->FindTask(handle.id);
    return t && !t->done && !t->stopped;
}

// ---- named calls ----

void Component::Invoke(const std::string& name, double delay, std::function<void()> fn) {
    // The negative rate marks a one-shot call.
    InvokeRepeating(name, delay, -1.0, std::move(fn));
}

// Calls under the same name add up instead of replacing each other, and CancelInvoke by name
// cancels them all. A negative delay counts as 0.
void Component::InvokeRepeating(const std::string& name, double delay, double rate, std::function<void()> fn) {
    Engine* e = Engine::Current();
    if (!e || destroying_) return;
    auto entry = std::make_unique<InvokeEntry>();
    entry->owner = Ref<Component>(this);
    entry->ownerRaw = this;
    entry->name = name;
    entry->due = Time::time + std::max(delay, 0.0);
    entry->rate = rate;
    entry->fn = std::move(fn);
    e->impl_->invokes.push_back(std::move(entry));
}

void Component::CancelInvoke(const std::string& name) {
    Engine* e = Engine::Current();
    if (!e) return;
    for (auto& entry : e->impl_->invokes)
        if (entry->ownerRaw == this && entry->name == name) entry->cancelled = true;
}

void Component::CancelInvoke() {
    Engine* e = Engine::Current();
    if (!e) return;
    for (auto& entry : e->impl_->invokes)
        if (entry->ownerRaw == this) entry->cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
    Engine* e = Engine::Current();
    if (!e) return false;
    for (auto& entry : e->impl_->invokes)
        if (entry->ownerRaw == this && entry->name == name && !entry->cancelled && entry->owner) return true;
    return false;
}

bool Component::IsInvoking() const {
    Engine* e = Engine::Current();
    if (!e) return false;
    for (auto& entry : e->impl_->invokes)
        if (entry->ownerRaw == this && !entry->cancelled && entry->owner) return true;
    return false;
}

// ---- application ----

void Application::SetPaused(bool paused) {
    Engine* e = Engine::Current();
    if (!e || e->impl_->paused == paused) return;
    // Stored before anyone is told, so hooks that ask IsPaused get the new state. Active
    // components hear first, then the event's listeners.
    e->impl_->paused = paused;
    for (Component* c : Object::FindObjectsOfType<Component>()) {
        Ref<Component> ref(c);
        if (ref && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    }
    e->impl_->pauseChanged.Raise(paused);
}

void Application::SetFocused(bool focused) {
    Engine* e = Engine::Current();
    if (!e || e->impl_->focused == focused) return;
    e->impl_->focused = focused;
    for (Component* c : Object::FindObjectsOfType<Component>()) {
        Ref<Component> ref(c);
        if (ref && c->IsActiveAndEnabled()) c->OnApplicationFocus(focused);
    }
    e->impl_->focusChanged.Raise(focused);
}

// Only the first request has an effect. Unlike pause and focus, the hook also reaches components
// that are not enabled.
void Application::Quit() {
    Engine* e = Engine::Current();
    if (!e || e->impl_->quitRequested) return;
    e->impl_->quitRequested = true;
    for (Component* c : Object::FindObjectsOfType<Component>()) {
        Ref<Component> ref(c);
        if (ref) c->OnApplicationQuit();
    }
    e->impl_->quitting.Raise();
}

bool Application::IsQuitRequested() { return Engine::Current() && Engine::Current()->impl_->quitRequested; }
bool Application::IsPaused() { return Engine::Current() && Engine::Current()->impl_->paused; }
// Without an engine the app counts as focused, matching the starting value in Impl.
bool Application::IsFocused() { return !Engine::Current() || Engine::Current()->impl_->focused; }

// These three return references into the engine's state, so they need a current engine.
Event<bool>& Application::PauseChanged() { return Engine::Current()->impl_->pauseChanged; }
Event<bool>& Application::FocusChanged() { return Engine::Current()->impl_->focusChanged; }
Event<>& Application::Quitting() { return Engine::Current()->impl_->quitting; }

}  // namespace engine
