#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class Mask;
class LayoutElement;
class Object;

// The components of one UI object that layout and hit testing read, found once
// and refreshed when the object's component list changes.
struct UiParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<std::pair<ILayoutElement*, Component*>> elements;
    std::vector<std::pair<ILayoutController*, Component*>> controllers;  // self controllers first
};

// Position and size of a UI object relative to its parent's rectangle.
// Coordinates are UI points with y up. An object without a parent RectTransform
// sits in the screen rectangle; a Canvas there covers the whole screen.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles{0, 0, 0};  // only z turns the 2D layout; x and y are kept for the renderer
    float localZ = 0;

    // The RectTransform of the object, added when it has none.
    static RectTransform* Ensure(Object* object);
    // The RectTransform of the object or nullptr; cheaper than GetComponent on hot paths.
    static RectTransform* Of(const Object* object);

    RectTransform* ParentRect() const;
    // The parent's rectangle in the parent's local space (the screen without a parent).
    Rect ParentLocalRect() const;
    // This object's rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }

    // Where the pivot sits in the parent's space.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    // The pivot in screen space.
    Vector3 Position() const;
    void SetPosition(Vector3 p);

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // Sets the size along an axis while the anchors stay.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to all four edges of the parent with no margin.
    void Stretch();

    // Converts a screen point into this rectangle's local space; false when the
    // transform cannot be inverted.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Given a parent rectangle, the rectangle and pivot position this transform yields.
    void Resolve(const Rect& parentRect, bool hasParentRect, Rect& rect, Vector2& localPos) const;

    const UiParts& Parts() const;

    void OnTransformParentChanged() override;

private:
    mutable UiParts parts_;
    mutable const Object* parentObject_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable size_t partsCount_ = static_cast<size_t>(-1);
    mutable uint32_t partsLastIndex_ = 0, partsLastGen_ = 0;
};

}  // namespace engine
