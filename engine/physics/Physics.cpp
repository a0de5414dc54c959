#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Transform.h"
#include "engine/ui/PerEngine.h"

namespace engine {

namespace {
struct ColliderWorld {
    explicit ColliderWorld(Engine&) {}
    std::vector<Ref<Collider>> colliders;
};

// The ray in the collider's local space (scale included), and back.
struct LocalRay {
    Ray ray;
    const Transform* t = nullptr;
};

LocalRay ToLocal(const Collider& c, const Ray& world) {
    LocalRay l;
    l.t = c.GetComponent<Transform>();
    if (!l.t) {
        l.ray = world;
        return l;
    }
    Vector3 o = l.t->InverseTransformPoint(world.origin);
    Vector3 e = l.t->InverseTransformPoint(world.origin + world.direction);
    l.ray = {o, e - o};  // not normalized: its parameter stays the world distance
    return l;
}
}  // namespace

void Collider::OnEnable() {
    if (auto* w = PerEngine<ColliderWorld>::Get()) w->colliders.push_back(Ref<Collider>(this));
}

void Collider::OnDisable() {
    if (auto* w = PerEngine<ColliderWorld>::Find())
        w->colliders.erase(std::remove_if(w->colliders.begin(), w->colliders.end(),
                                          [this](const Ref<Collider>& c) { return !c || c.Get() == this; }),
                           w->colliders.end());
}

bool BoxCollider::Intersect(const Ray& worldRay, float maxDistance, RaycastHit& hit) const {
    LocalRay l = ToLocal(*this, worldRay);
    Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tmin = 0, tmax = maxDistance;
    int axisHit = -1;
    float o[3] = {l.ray.origin.x, l.ray.origin.y, l.ray.origin.z};
    float d[3] = {l.ray.direction.x, l.ray.direction.y, l.ray.direction.z};
    float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < a[i] || o[i] > b[i]) return false;
            continue;
        }
        float t1 = (a[i] - o[i]) / d[i], t2 = (b[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axisHit = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tmin;
    hit.point = worldRay.GetPoint(tmin);
    Vector3 n{0, 0, 0};
    if (axisHit == 0) n.x = d[0] > 0 ? -1.0f : 1.0f;
    if (axisHit == 1) n.y = d[1] > 0 ? -1.0f : 1.0f;
    if (axisHit == 2) n.z = d[2] > 0 ? -1.0f : 1.0f;
    hit.normal = l.t ? l.t->TransformDirection(n) : n;
    return true;
}

bool SphereCollider::Intersect(const Ray& worldRay, float maxDistance, RaycastHit& hit) const {
    // In world space: the radius grows with the largest scale axis.
    const Transform* t = GetComponent<Transform>();
    Vector3 c = t ? t->TransformPoint(center) : center;
    float r = radius;
    if (t) {
        Vector3 s = t->LossyScale();
        r *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    Vector3 oc = worldRay.origin - c;
    float bq = Vector3::Dot(oc, worldRay.direction);
    float cq = Vector3::Dot(oc, oc) - r * r;
    float disc = bq * bq - cq;
    if (disc < 0) return false;
    float s = std::sqrt(disc);
    float dist = -bq - s;
    if (dist < 0) dist = -bq + s;
    if (dist < 0 || dist > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = dist;
    hit.point = worldRay.GetPoint(dist);
    hit.normal = (hit.point - c).Normalized();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> out;
    auto* w = PerEngine<ColliderWorld>::Find();
    if (!w) return out;
    Ray r{ray.origin, ray.direction.Normalized()};
    for (auto& ref : w->colliders) {
        Collider* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        RaycastHit h;
        if (c->Intersect(r, maxDistance, h)) out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto all = RaycastAll(ray, maxDistance);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

}  // namespace engine
