#include "engine/physics/Transform.h"

#include "engine/Object.h"

namespace engine {

Quaternion Inverse(const Quaternion& q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n <= 0) return Quaternion::Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Transform* Transform::Ensure(Object* object) {
    if (!object) return nullptr;
    if (auto* t = object->GetComponent<Transform>()) return t;
    return object->AddComponent<Transform>();
}

Transform* Transform::ParentTransform() const {
    for (Object* p = GetObject() ? GetObject()->Parent() : nullptr; p; p = p->Parent())
        if (auto* t = p->GetComponent<Transform>()) return t;
    return nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition + localRotation * Vector3::Scale(localScale, local);
    Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = ParentTransform();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 q = Inverse(localRotation) * (p - localPosition);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(q.x, localScale.x), div(q.y, localScale.y), div(q.z, localScale.z)};
}

Vector3 Transform::Position() const {
    Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = ParentTransform();
    localRotation = parent ? Inverse(parent->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
    Transform* parent = ParentTransform();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - Position();
    if (d.Magnitude() < 1e-9f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

}  // namespace engine
