#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class Tweener;

// Places an element so that a chosen anchor point of it meets a chosen anchor
// point of its parent, plus an offset, whatever its own anchors and pivot are.
// The anchor points are the nine of engine::TextAnchor.
class LayoutAnchor : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> myRT;
    engine::Ref<engine::RectTransform> parentRT;

    // The anchor point inside a rectangle of that size, from its lower-left corner.
    static engine::Vector2 GetPosition(engine::Vector2 size, engine::TextAnchor anchor);
    static engine::Vector2 GetPosition(const engine::Rect& rect, engine::TextAnchor anchor) {
        return GetPosition(rect.Size(), anchor);
    }

    engine::Vector2 AnchorPosition(engine::TextAnchor myAnchor, engine::TextAnchor parentAnchor, engine::Vector2 offset) const;
    void SnapToAnchorPosition(engine::TextAnchor myAnchor, engine::TextAnchor parentAnchor, engine::Vector2 offset);
    Tweener* MoveToAnchorPosition(engine::TextAnchor myAnchor, engine::TextAnchor parentAnchor, engine::Vector2 offset);

    void Awake() override;
    void OnTransformParentChanged() override;
};
