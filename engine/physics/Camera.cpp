#include "engine/physics/Camera.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform* t = GetComponent<Transform>();
    float w = Screen::width > 0 ? Screen::width : 1, h = Screen::height > 0 ? Screen::height : 1;
    float nx = screen.x / w * 2 - 1, ny = screen.y / h * 2 - 1;
    float aspect = w / h;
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

}  // namespace engine
