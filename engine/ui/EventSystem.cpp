/*
 * Turns touches and mouse state into enter, exit, press, click, drag and scroll calls on UI
 * objects. For each pointer, Process feeds ProcessPointer, which raycasts at the position, takes
 * the front hit and sends events to handlers found from there up the tree. State that lasts
 * between frames sits in a per-pointer entry: Load turns its Refs into plain pointers before the
 * work and Store turns them back after it. Touches are handled before the mouse, whose entry has
 * id -1.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem* EventSystem::Current() {
    UiSystem* ui = UiSystem::Get();
    return ui ? &ui->Events() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    UiSystem* ui = UiSystem::Get();
    return ui ? ui->RaycastAll(screenPosition) : std::vector<RaycastResult>{};
}

bool EventSystem::IsPointerOverGameObject() const {
    if (IsPointerOverGameObject(-1)) return true;
    for (const Touch& t : Input::Touches())
        if (IsPointerOverGameObject(t.fingerId)) return true;
    return false;
}

// The answer comes from a new raycast at the pointer's present position, not from the stored enter
// state. An id with no current touch gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == -1) return Input::MousePresent() && !RaycastAll(Input::MousePosition()).empty();
    for (const Touch& t : Input::Touches())
        if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
    return false;
}

void EventSystem::SetSelectedGameObject(Object* object) {
    Object* old = selected_.Get();
    if (old == object) return;
    selected_ = Ref<Object>(object);
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may itself have changed the selection, so the new object is told only if it is
    // still the selected one.
    if (object && selected_.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// The result points into the stored entry, which for a touch is erased on release, so it must not
// be kept across frames.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// An object destroyed since the last frame comes out of its Ref as null, so handlers are not
// called on it. The used flag starts afresh each time.
void EventSystem::Load(PointerState& s) {
    s.data.pointerEnter = s.enter.Get();
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerDrag = s.drag.Get();
    s.data.used = false;
}

void EventSystem::Store(PointerState& s) {
    s.enter = Ref<Object>(s.data.pointerEnter);
    s.press = Ref<Object>(s.data.pointerPress);
    s.rawPress = Ref<Object>(s.data.rawPointerPress);
    s.drag = Ref<Object>(s.data.pointerDrag);
    // Raycast results hold plain pointers; they are only good for the frame.
    s.data.pointerCurrentRaycast = {};
}

namespace {
bool IsAncestorOrSelf(Object* ancestor, Object* o) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

void EventSystem::HandleEnterExit(PointerEventData& e, Object* newEnter) {
    Object* old = e.pointerEnter;
    if (old == newEnter) return;
    // Exit from the old object up to the common ancestor, enter from the new one up to it.
    Object* common = nullptr;
    // Takes the nearest ancestor of the old object that also holds the new one. Moving between two
    // children of one panel exits the first and enters the second, while the panel gets neither
    // call.
    for (Object* a = old; a && !common; a = a->Parent())
        if (IsAncestorOrSelf(a, newEnter)) common = a;
    for (Object* a = old; a && a != common; a = a->Parent())
        Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    e.pointerEnter = newEnter;
    for (Object* a = newEnter; a && a != common; a = a->Parent())
        Execute<IPointerEnterHandler>(a, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

// Climbs from one drag handler to the next until an object is found where no active begin-drag
// handler refuses the direction.
Object* EventSystem::ChooseDragHandler(Object* from, PointerEventData& e) {
    Object* first = nullptr;
    for (Object* o = GetEventHandler<IDragHandler>(from); o; o = GetEventHandler<IDragHandler>(o->Parent())) {
        if (!first) first = o;
        bool accepts = true;
        for (const auto& c : o->Components()) {
            auto* b = dynamic_cast<IBeginDragHandler*>(c.get());
            if (b && c->IsActiveAndEnabled() && !b->AcceptsDrag(e)) accepts = false;
        }
        if (accepts) return o;
    }
    // If all of them refuse, the nearest one gets the drag anyway.
    return first;
}

void EventSystem::ProcessPointer(PointerState& s, Vector2 position, bool pressed, bool released, bool hovering) {
    PointerEventData& e = s.data;
    Load(s);
    e.delta = position - e.position;
    e.position = position;
    std::vector<RaycastResult> hits = RaycastAll(position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Object* over = e.pointerCurrentRaycast.gameObject;

    if (pressed) {
        e.eligibleForClick = true;
        // Movement before the press is not part of the gesture.
        e.delta = {};
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // Pressing where no select handler is found clears the selection.
        Object* selectable = GetEventHandler<ISelectHandler>(over);
        if (selectable != selected_.Get()) SetSelectedGameObject(selectable);
        HandleEnterExit(e, over);
        Object* down = GetEventHandler<IPointerDownHandler>(over);
        if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // An object that handles pointer down takes the press; a click handler is looked for only
        // when there is none.
        Object* press = down ? down : GetEventHandler<IPointerClickHandler>(over);
        double now = Time::unscaledTime;
        if (press && press == e.pointerPress && now - e.clickTime < 0.3) ++e.clickCount;
        else e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = press;
        e.rawPointerPress = over;
        // The nearest drag handler hears of the press at once (a scroll view stops its inertia).
        e.pointerDrag = GetEventHandler<IDragHandler>(over);
        if (e.pointerDrag)
            Execute<IInitializePotentialDragHandler>(e.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
        s.down = true;
    }

    if (s.down && !pressed && !released) {
        // Drag: once past the threshold the nearest handler that takes this direction gets it.
        if (!e.dragging && e.pointerDrag && (!e.useDragThreshold || (position - e.pressPosition).Magnitude() >= dragThreshold)) {
            // The direction is judged on a copy whose delta covers the whole way since the press,
            // because the last frame's delta alone may be tiny or point elsewhere. The real event
            // keeps its per-frame delta.
            PointerEventData probe = e;
            probe.delta = position - e.pressPosition;
            // A handler that turned the threshold off while preparing for the drag keeps it,
            // without being asked about direction.
            Object* drag = e.useDragThreshold ? ChooseDragHandler(e.pointerDrag, probe) : e.pointerDrag;
            if (drag) {
                // The nearest handler was prepared at press time; one further up has not been, so
                // it is prepared now, before its drag begins.
                if (drag != e.pointerDrag)
                    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
                e.pointerDrag = drag;
                Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
                e.dragging = true;
                // Once another object takes the drag, the pressed one gets its up call early and
                // is then forgotten, so the release sends it neither a second up nor a click.
                if (e.pointerPress && e.pointerPress != drag) {
                    Object* p = e.pointerPress;
                    Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                }
                e.eligibleForClick = false;
                e.pointerPress = nullptr;
                e.rawPointerPress = nullptr;
            }
        }
        if (e.dragging && e.pointerDrag && (e.delta.x != 0 || e.delta.y != 0))
            Execute<IDragHandler>(e.pointerDrag, [&](IDragHandler& h) { h.OnDrag(e); });
    }

    // Not an alternative to the press branch: a press and release in the same frame run both, so a
    // quick tap still clicks.
    if (released && s.down) {
        if (e.pointerPress) {
            Object* p = e.pointerPress;
            Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        }
        Object* clickTarget = GetEventHandler<IPointerClickHandler>(over);
        // A click needs the release to land on the same handler that took the press, so sliding
        // off a button before letting go cancels it.
        if (e.pointerPress && e.pointerPress == clickTarget && e.eligibleForClick)
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        if (e.pointerDrag && e.dragging) {
            // The drag branch above skips the release frame, so the last movement is delivered
            // here, before the drag ends.
            if (e.delta.x != 0 || e.delta.y != 0) Execute<IDragHandler>(e.pointerDrag, [&](IDragHandler& h) { h.OnDrag(e); });
            Execute<IEndDragHandler>(e.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
        e.dragging = false;
        e.pointerDrag = nullptr;
        s.down = false;
        // A lifted finger is over nothing, so whatever it had entered gets its exit. The mouse
        // stays where it is and goes on hovering.
        if (!hovering) HandleEnterExit(e, nullptr);
    }

    if (hovering) HandleEnterExit(e, over);
    if (hovering && (Input::MouseScrollDelta().x != 0 || Input::MouseScrollDelta().y != 0)) {
        e.scrollDelta = Input::MouseScrollDelta();
        Object* target = GetEventHandler<IScrollHandler>(over);
        Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
    }
    Store(s);
}

void EventSystem::Process() {
    for (const Touch& t : Input::Touches()) {
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        PointerState& s = pointers_[t.fingerId];
        if (pressed) s.data.position = t.position;
        s.data.pointerId = t.fingerId;
        ProcessPointer(s, t.position, pressed, released, false);
        // Finger ids can be reused, so the entry is dropped to keep a later touch from inheriting
        // this one's state. The mouse entry stays.
        if (released) pointers_.erase(t.fingerId);
    }
    if (Input::MousePresent()) {
        PointerState& s = pointers_[-1];
        s.data.pointerId = -1;
        ProcessPointer(s, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), true);
    }
}

}  // namespace engine
