#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace engine {

class Object;

// Position, rotation and scale in 3D, relative to the parent object's Transform
// (or the world). Used by the 3D parts: cameras, colliders, lights.
class Transform : public Component {
public:
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale{1, 1, 1};

    static Transform* Ensure(Object* object);
    Transform* ParentTransform() const;

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Right() const { return TransformDirection({1, 0, 0}); }

    // Turns forward toward the point, up toward worldUp.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = {0, 1, 0});
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg); }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // Local to world, scale included.
    Matrix4x4 LocalToWorldMatrix() const;
};

Quaternion Inverse(const Quaternion& q);

}  // namespace engine
