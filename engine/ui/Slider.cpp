/*
 * Keeps a number in a range, shows it by moving the anchors of a fill and a handle, and sets it
 * from the pointer. Changes pass through Set, which clamps, redraws and, if asked, raises
 * onValueChanged. A pointer position first becomes a 0..1 share of an area and enters through
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Clamped again on reading, because minValue and maxValue are public and may have changed since
// value_ was set.
float Slider::Value() const { return Clamp(value_); }

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0;
    // Also holds for a reversed range: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::Set(float v, bool notify) {
    float nv = Clamp(v);
    if (nv == value_) {
        // An unchanged value raises no event, but the range or direction may have changed, so the
        // anchors are still refreshed.
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [&](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Reversed fills grow from the far edge: n = 0.25 covers 0.75 to 1.
        if (reverse) set(lo, 1 - n);
        else set(hi, n);
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float at = reverse ? 1 - n : n;
        set(lo, at);
        set(hi, at);
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // Measures against the handle's parent, then the fill's parent, then the slider's own
    // rectangle, whichever is found first.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->ParentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocal(e.position, local)) return;
    Rect r = area->GetRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = Clamp01(n);
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e);
}

}  // namespace engine
