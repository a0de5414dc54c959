#pragma once

#include <cstdint>
#include <memory>

#include "engine/Engine.h"

namespace engine {

// One instance of T per engine run, made on first use. A new engine replaces the
// previous run's instance; the systems it registered died with that engine.
template <class T>
class PerEngine {
public:
    // The instance for the current engine, made when missing; nullptr without an engine.
    static T* Get() {
        Engine* e = Engine::Current();
        if (!e) return nullptr;
        Slot& s = slot();
        if (!s.instance || s.runId != e->RunId()) {
            s.instance.reset();
            s.runId = e->RunId();
            s.instance = std::make_unique<T>(*e);
        }
        return s.instance.get();
    }
    // The instance only when it already exists for the current engine.
    static T* Find() {
        Engine* e = Engine::Current();
        if (!e) return nullptr;
        Slot& s = slot();
        return s.instance && s.runId == e->RunId() ? s.instance.get() : nullptr;
    }

private:
    struct Slot {
        uint64_t runId = 0;
        std::unique_ptr<T> instance;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

// One default-made T per engine run, for tables of entries that point into one
// run's objects; without an engine, a value of its own that no run touches.
template <class T>
T& PerRunValue() {
    struct Holder {
        explicit Holder(Engine&) {}
        T value;
    };
    if (Holder* held = PerEngine<Holder>::Get()) return held->value;
    static T detached;
    return detached;
}

}  // namespace engine
