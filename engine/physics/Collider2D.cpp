#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The colliders of one engine and the pairs that overlapped last frame.
struct TriggerWorld {
    explicit TriggerWorld(Engine& engine) {
        engine.AddSystem(Phase::Triggers, [this] { Step(); });
    }
    std::vector<Ref<Collider2D>> colliders;
    struct Pair {
        Ref<Collider2D> a, b;
    };
    std::map<std::pair<uint64_t, uint64_t>, Pair> touching;

    static uint64_t Key(const Collider2D* c) { return static_cast<uint64_t>(c->HandleIndex()) << 32 | c->HandleGeneration(); }

    static void Tell(Collider2D* self, Collider2D* other, bool enter) {
        Object* o = self->GetObject();
        if (!o) return;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<ITriggerHandler2D*>(c.get())) handlers.push_back(Ref<Component>(c.get()));
        for (auto& h : handlers) {
            auto* t = dynamic_cast<ITriggerHandler2D*>(h.Get());
            if (!t) continue;
            if (enter) t->OnTriggerEnter2D(other);
            else t->OnTriggerExit2D(other);
        }
    }

    void Step() {
        colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const Ref<Collider2D>& c) { return !c; }), colliders.end());
        std::vector<Collider2D*> live;
        std::vector<Rect> bounds;
        for (auto& ref : colliders) {
            Collider2D* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
            live.push_back(c);
            bounds.push_back(c->WorldBounds());
        }
        std::map<std::pair<uint64_t, uint64_t>, Pair> now;
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                if (!live[i]->isTrigger && !live[j]->isTrigger) continue;
                if (!bounds[i].Overlaps(bounds[j])) continue;
                uint64_t ka = Key(live[i]), kb = Key(live[j]);
                if (ka > kb) std::swap(ka, kb);
                now[{ka, kb}] = {Ref<Collider2D>(live[i]), Ref<Collider2D>(live[j])};
            }
        // Exits first (including pairs where one side went away), then enters.
        std::vector<Pair> exits, enters;
        for (auto& [key, pair] : touching)
            if (!now.count(key)) exits.push_back(pair);
        for (auto& [key, pair] : now)
            if (!touching.count(key)) enters.push_back(pair);
        touching = now;
        for (Pair& p : exits) {
            Collider2D* a = p.a.Get();
            Collider2D* b = p.b.Get();
            if (a && b) {
                Tell(a, b, false);
                if ((b = p.b.Get()) && (a = p.a.Get())) Tell(b, a, false);
            } else if (a) {
                Tell(a, nullptr, false);
            } else if (b) {
                Tell(b, nullptr, false);
            }
        }
        for (Pair& p : enters) {
            Collider2D* a = p.a.Get();
            Collider2D* b = p.b.Get();
            if (!a || !b) continue;
            Tell(a, b, true);
            if ((b = p.b.Get()) && (a = p.a.Get())) Tell(b, a, true);
        }
    }
};

}  // namespace

Rect Collider2D::WorldBounds() const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->GetRect();
    Vector2 center = r.Center() + offset;
    Vector2 sz = (size.x > 0 || size.y > 0) ? size : r.Size();
    Vector2 lo = center - sz * 0.5f, hi = center + sz * 0.5f;
    Affine2D m = rt->LocalToWorld();
    Vector2 c[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Collider2D::OnEnable() {
    if (auto* w = PerEngine<TriggerWorld>::Get()) w->colliders.push_back(Ref<Collider2D>(this));
}

void Collider2D::OnDisable() {
    if (auto* w = PerEngine<TriggerWorld>::Find())
        w->colliders.erase(std::remove_if(w->colliders.begin(), w->colliders.end(),
                                          [this](const Ref<Collider2D>& c) { return !c || c.Get() == this; }),
                           w->colliders.end());
}

}  // namespace engine
