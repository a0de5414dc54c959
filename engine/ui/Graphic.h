#pragma once

#include "engine/Component.h"
#include "engine/Object.h"  // Component::GetComponent is defined there
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn in a UI rectangle that can also be hit by the pointer.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into color by the selectable that drives this graphic (its state tint).
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;
    // The nearest canvas above, or nullptr.
    Canvas* GetCanvas() const;
    // Colour as drawn: colour, tint and the alpha of the canvas groups above.
    Color DrawColor() const;
    // Extra hit test in local coordinates, after the rectangle test.
    virtual bool HitTest(Vector2 localPoint) const { return true; }

    void Awake() override;
};

}  // namespace engine
