#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// A 3D shape rays can hit, placed by the Transform on its object.
class Collider : public Behaviour {
public:
    Vector3 center{0, 0, 0};
    // Distance along the ray to the first hit, if within maxDistance.
    virtual bool Intersect(const Ray& worldRay, float maxDistance, RaycastHit& hit) const = 0;
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    bool Intersect(const Ray& worldRay, float maxDistance, RaycastHit& hit) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    bool Intersect(const Ray& worldRay, float maxDistance, RaycastHit& hit) const override;
};

struct Physics {
    // The nearest enabled collider the ray hits within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f);
};

}  // namespace engine
