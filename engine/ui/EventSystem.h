#pragma once

#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Object;

// Turns this frame's touches and mouse into pointer events on UI objects: down,
// up, click, enter, exit, and begin-drag (after the drag threshold), drag and
// end-drag on the nearest handler up the tree. One per engine.
class EventSystem {
public:
    static EventSystem* Current();

    float dragThreshold = 10.0f;  // UI points a press must move before it becomes a drag

    // UI objects under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // Whether the mouse (pointerId -1) or the finger is over a raycast target;
    // without an id, whether any pointer is.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    Object* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(Object* object);

    // The state of a pointer that is down or hovering, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;

    // Runs in the input phase.
    void Process();

    // The nearest object from `from` up whose components implement I (active and enabled).
    template <class I>
    static Object* GetEventHandler(Object* from);
    // Calls fn on every active, enabled component of the object that implements I; true when one did.
    template <class I, class Fn>
    static bool Execute(Object* target, Fn fn);

private:
    struct PointerState {
        PointerEventData data;
        Ref<Object> enter, press, rawPress, drag;
        bool down = false;
    };
    void Load(PointerState& s);
    void Store(PointerState& s);
    void ProcessPointer(PointerState& s, Vector2 position, bool pressed, bool released, bool hovering);
    void HandleEnterExit(PointerEventData& e, Object* newEnter);
    Object* ChooseDragHandler(Object* from, PointerEventData& e);

    std::map<int, PointerState> pointers_;
    Ref<Object> selected_;
};

}  // namespace engine

#include "engine/Object.h"

namespace engine {

template <class I>
Object* EventSystem::GetEventHandler(Object* from) {
    for (Object* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get())) return o;
    }
    return nullptr;
}

template <class I, class Fn>
bool EventSystem::Execute(Object* target, Fn fn) {
    if (!target) return false;
    std::vector<Ref<Component>> hits;
    for (const auto& c : target->Components())
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get())) hits.push_back(Ref<Component>(c.get()));
    for (auto& ref : hits)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    return !hits.empty();
}

}  // namespace engine
