#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/physics/Material.h"

namespace engine {

// A sprite laid in its object's x-y plane, one world unit every pixelsPerUnit
// pixels, around its pivot. A world view draws it tinted by color and the
// material's "_Color".
class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<const Sprite> sprite;
    float pixelsPerUnit = 100.0f;
    Color color = Color::White();
    std::shared_ptr<Material> material;
    int sortingOrder = 0;

    // The sprite's extent in local units, lower-left corner and size; empty without a sprite.
    Rect LocalBounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

class MeshRenderer;
class Light;

// The enabled sprite and mesh renderers of the current engine, in the order they were enabled.
struct WorldRenderers {
    static std::vector<SpriteRenderer*> Sprites();
    static std::vector<MeshRenderer*> Meshes();
    // The first active directional light: it scales every colour a world view draws.
    static Light* Sun();
};

}  // namespace engine
