#include "engine/physics/SpriteRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/PerEngine.h"

namespace engine {

namespace {
struct Registry {
    explicit Registry(Engine&) {}
    std::vector<Ref<SpriteRenderer>> sprites;
    std::vector<Ref<MeshRenderer>> meshes;
    std::vector<Ref<Light>> lights;
};

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.Get() == item; }),
               list.end());
}

template <class T>
std::vector<T*> Live(std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (auto& r : list)
        if (T* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}
}  // namespace

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite || pixelsPerUnit <= 0) return {};
    const float ppu = pixelsPerUnit;
    return {-sprite->pivot.x / ppu, -sprite->pivot.y / ppu, sprite->rect.width / ppu, sprite->rect.height / ppu};
}

void SpriteRenderer::OnEnable() {
    if (auto* r = PerEngine<Registry>::Get()) r->sprites.push_back(Ref<SpriteRenderer>(this));
}

void SpriteRenderer::OnDisable() {
    if (auto* r = PerEngine<Registry>::Find()) Remove(r->sprites, this);
}

void MeshRenderer::OnEnable() {
    if (auto* r = PerEngine<Registry>::Get()) r->meshes.push_back(Ref<MeshRenderer>(this));
}

void MeshRenderer::OnDisable() {
    if (auto* r = PerEngine<Registry>::Find()) Remove(r->meshes, this);
}

void Light::OnEnable() {
    if (auto* r = PerEngine<Registry>::Get()) r->lights.push_back(Ref<Light>(this));
}

void Light::OnDisable() {
    if (auto* r = PerEngine<Registry>::Find()) Remove(r->lights, this);
}

Light* WorldRenderers::Sun() {
    auto* r = PerEngine<Registry>::Find();
    if (!r) return nullptr;
    for (Light* l : Live(r->lights))
        if (l->type == Light::Type::Directional) return l;
    return nullptr;
}

std::vector<SpriteRenderer*> WorldRenderers::Sprites() {
    auto* r = PerEngine<Registry>::Find();
    return r ? Live(r->sprites) : std::vector<SpriteRenderer*>{};
}

std::vector<MeshRenderer*> WorldRenderers::Meshes() {
    auto* r = PerEngine<Registry>::Find();
    return r ? Live(r->meshes) : std::vector<MeshRenderer*>{};
}

}  // namespace engine
