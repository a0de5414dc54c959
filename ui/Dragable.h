#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class LayoutElement;
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine

// A drag-out handle for a list item: a drag across the list's scroll direction
// picks up a copy of the item that follows the finger and is dropped on a
// tagged target; a drag along it scrolls the list.
class Dragable : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Object> controller;
    engine::Ref<engine::Object> artifactInfoPanel;
    std::string tagName;
    engine::Ref<engine::Object> dragableObject;
    bool horizontalScroll = false;
    engine::Ref<engine::Object> ParentTransform;
    engine::Event<engine::Object*> OnobjectDetected;
    engine::Event<bool> OnObjectUnDetected;
    engine::Ref<engine::Object> destinationTransform;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> rootRect;
    bool alloScroll = false;
    engine::Ref<engine::RectTransform> thresholdObject;
    float threshold = 45.0f;
    std::optional<engine::Vector3> startPos;
    float destinationThreshold = 0.0f;
    // Whether a slot cell on an object holds a card; the prefab that lays out the
    // slots sets it (a trade card slot answers with its card). Default: none does.
    std::function<bool(engine::Object* cell)> holdsCard;

    // The angle (0..180 degrees) between a drag direction and the right direction.
    static float DragAngle(engine::Vector2 delta);
    // Whether a drag at that angle picks the item up rather than scrolling the list.
    static bool PicksUp(float angle, bool horizontalScroll, float threshold = 45.0f);
    // A screen point as a world point in a root layout rectangle (the point itself without one).
    static engine::Vector3 WorldPointIn(engine::RectTransform* root, engine::Vector2 screen);
    bool HoldsCard(engine::Object* cell) const { return cell && holdsCard && holdsCard(cell); }

    void InitializeDrag(engine::LayoutElement* element, engine::Object* controllerObject);

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    // The pointer as a world point in the root layout rectangle.
    engine::Vector3 PointerInRoot(const engine::PointerEventData& e) const;
    void PickUp(engine::PointerEventData& e);
    void Drop(engine::PointerEventData& e);
};
