/*
 * Presents touch and mouse as one pointer, and imitates fingers with the mouse while there is no
 * touch. Both entry points check for real touches first. Mouse movement and the span of the
 * imitated pinch come from a MouseTrail, made on first use for each engine run and then updated in
 * the input phase, so the first reading gives no movement.
 */
#include "engine/ui/Pointer.h"

#include <algorithm>

#include "engine/ui/PerEngine.h"

namespace engine {

namespace {
// The mouse position one frame back, sampled after each input phase.
struct MouseTrail {
    // The system captures this, so the trail has to stay at one address while the engine runs it;
    // PerEngine holds it on the heap.
    explicit MouseTrail(Engine& e) {
        last = Input::MousePosition();
        previous = last;
        e.AddSystem(Phase::Input, [this] {
            previous = last;
            last = Input::MousePosition();
            // The wheel's fingers keep their span from notch to notch, so a spread
            // always reads wider than the frame before.
            span = std::clamp(span + Input::MouseScrollDelta().y * Pointer::kPinchPerNotch, 1.0f, 1e6f);
        });
    }
    Vector2 previous, last;
    float span = Pointer::kPinchSpan;
};

Vector2 MouseDelta() {
    MouseTrail* t = PerEngine<MouseTrail>::Get();
    return t ? t->last - t->previous : Vector2{};
}
}  // namespace

PointerState Pointer::Current() {
    PointerState p;
    if (Input::TouchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.present = true;
        p.position = t.position;
        p.delta = t.deltaPosition;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // True from the first frame of the touch and already false on the frame it ends.
        p.held = !p.released;
        return p;
    }
    p.present = Input::MousePresent();
    p.position = Input::MousePosition();
    p.delta = MouseDelta();
    p.pressed = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.released = Input::GetMouseButtonUp(0);
    return p;
}

std::vector<Touch> Pointer::Touches() {
    if (Input::TouchCount() > 0) return Input::Touches();
    std::vector<Touch> out;
    const Vector2 mouse = Input::MousePosition();
    const Vector2 delta = MouseDelta();
    // The up edge counts too, so the release frame still yields a touch, with phase Ended. While
    // the button is in use the wheel is not read.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        Touch t;
        t.fingerId = 0;
        t.position = mouse;
        // Movement made before the press is not part of the drag.
        t.deltaPosition = Input::GetMouseButtonDown(0) ? Vector2{} : delta;
        t.phase = Input::GetMouseButtonDown(0)   ? TouchPhase::Began
                  : Input::GetMouseButtonUp(0)   ? TouchPhase::Ended
                  : (delta == Vector2{})         ? TouchPhase::Stationary
                                                 : TouchPhase::Moved;
        out.push_back(t);
        return out;
    }
    const float notches = Input::MouseScrollDelta().y;
    if (notches != 0) {
        // Each finger moves half the change of the span, away from the other when spreading.
        const float half = notches * kPinchPerNotch * 0.5f;
        // The trail's span already includes this frame's notch. One notch up from 200 makes it
        // 220, so the fingers sit 110 either side of the mouse, and the delta of 10 leads back to
        // the earlier 100.
        MouseTrail* trail = PerEngine<MouseTrail>::Get();
        const float span = (trail ? trail->span : kPinchSpan) * 0.5f;
        Touch a, b;
        a.fingerId = 0;
        b.fingerId = 1;
        a.phase = b.phase = TouchPhase::Moved;
        a.position = mouse - Vector2{span, 0};
        b.position = mouse + Vector2{span, 0};
        a.deltaPosition = {-half, 0};
        b.deltaPosition = {half, 0};
        out.push_back(a);
        out.push_back(b);
    }
    return out;
}

}  // namespace engine
