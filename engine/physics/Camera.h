#pragma once

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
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
    // What a world view shows where nothing is drawn and there is no sky.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The ray from the camera through a screen point (lower-left origin, UI points).
    Ray ScreenPointToRay(Vector2 screen) const;
    // The ray through a viewport point (0..1 across the view, lower-left origin) of a view of that aspect.
    Ray ViewportPointToRay(Vector2 viewport, float aspect) const;
    // A world point to the screen (UI points, lower-left origin) or the viewport
    // (0..1); z is its distance in front of the camera along the view axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;

    // The view (camera space looks down -z) and the projection of a view of that aspect.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // The screen's width over its height.
    static float ScreenAspect();
};

}  // namespace engine
