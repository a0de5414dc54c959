#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

class Object;
class Graphic;
class Canvas;

// One hit of a UI raycast.
struct RaycastResult {
    Object* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;  // drawing index inside its canvas order; higher is in front
    bool IsValid() const { return gameObject != nullptr; }
};

// What the event system knows about one pointer (a finger or the mouse).
struct PointerEventData {
    int pointerId = 0;  // finger id; -1 for the left mouse button
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Object* pointerEnter = nullptr;
    Object* pointerPress = nullptr;     // the object that takes up and click
    Object* rawPointerPress = nullptr;  // the object first hit
    Object* pointerDrag = nullptr;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

// Components implement the events they take; the event system finds the nearest
// object up the tree with an active, enabled handler.
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    // False hands a drag in this direction to the next handler up the tree (a
    // vertical list passing a sideways drag to the horizontal pager around it).
    virtual bool AcceptsDrag(const PointerEventData& e) const { return true; }
};
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

}  // namespace engine
