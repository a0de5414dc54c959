#include "engine/physics/Camera.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

float Camera::ScreenAspect() {
    float w = Screen::width > 0 ? Screen::width : 1, h = Screen::height > 0 ? Screen::height : 1;
    return w / h;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float w = Screen::width > 0 ? Screen::width : 1, h = Screen::height > 0 ? Screen::height : 1;
    return ViewportPointToRay({screen.x / w, screen.y / h}, w / h);
}

Ray Camera::ViewportPointToRay(Vector2 viewport, float aspect) const {
    const Transform* t = GetComponent<Transform>();
    float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    Vector3 origin = t ? t->Position() : Vector3{};
    Quaternion rot = t ? t->Rotation() : Quaternion::Identity();
    if (orthographic) {
        Vector3 offset{nx * orthographicSize * aspect, ny * orthographicSize, nearClipPlane};
        return {origin + rot * offset, (rot * Vector3{0, 0, 1}).Normalized()};
    }
    float halfH = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vector3 dir{nx * halfH * aspect, ny * halfH, 1};
    Vector3 d = (rot * dir).Normalized();
    return {origin + d * (nearClipPlane / std::max(1e-6f, Vector3::Dot(d, rot * Vector3{0, 0, 1}))), d};
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetComponent<Transform>();
    Vector3 origin = t ? t->Position() : Vector3{};
    Quaternion rot = t ? t->Rotation() : Quaternion::Identity();
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(origin, rot, {1, 1, 1}).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return WorldToViewportPoint(world, ScreenAspect()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspect) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix(aspect) * Vector4{view.x, view.y, view.z, 1};
    float w = orthographic ? 1.0f : clip.w;
    if (std::fabs(w) < 1e-12f) w = w < 0 ? -1e-12f : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width, v.y * Screen::height, v.z};
}

}  // namespace engine
