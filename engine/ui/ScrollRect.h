#pragma once

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// Moves its content inside its viewport by drags and the scroll wheel, with
// elastic or clamped edges and inertia. Runs its motion in LateUpdate on
// unscaled time.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0 is the left or bottom edge, 1 the right or top edge.
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    RectTransform* ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    bool AcceptsDrag(const PointerEventData& e) const override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        Vector2 Center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 velocity_;
    Vector2 pointerStartLocal_, contentStartPosition_, prevPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
