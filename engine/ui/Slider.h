/*
 * Declares a slider control on top of Selectable's hover, press and tint handling; the public
 * setters and the pointer path end in Set, whose notify flag decides whether onValueChanged may be
 * raised.
 */
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by dragging along its fill area.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // minValue may be larger than maxValue; Clamp sorts the two.
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Without the threshold the value can follow even a small pointer movement.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    // Can lie outside the range after the limits change, so read it through Value().
    float value_ = 0;
};

}  // namespace engine
