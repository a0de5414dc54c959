#pragma once

#include "engine/Component.h"
#include "engine/physics/Physics.h"

namespace engine {

// A 3D viewpoint looking along its Transform's forward (+z) axis over the screen.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units

    // The ray from the camera through a screen point (lower-left origin, UI points).
    Ray ScreenPointToRay(Vector2 screen) const;
};

}  // namespace engine
