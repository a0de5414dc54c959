#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider2D;

// Components on a collider's object that want to hear of areas entering and leaving it.
struct ITriggerHandler2D {
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

// A rectangle area on a UI object. Each frame, in the triggers phase, pairs of
// colliders (at least one a trigger) that start or stop overlapping tell the
// handlers on both objects.
class Collider2D : public Behaviour {
public:
    bool isTrigger = true;
    Vector2 offset{0, 0};
    Vector2 size{0, 0};  // zero: the object's rectangle

    // Axis-aligned bounds in screen points.
    Rect WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {};

}  // namespace engine
