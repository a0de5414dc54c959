#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class MeshRenderer;
struct Sprite;
}  // namespace engine

// One pack of an opened box flying to the inventory; it goes at its animation's end.
class PackAnimationHelper : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::MeshRenderer> packImageMeshRenderer;
    engine::Ref<engine::Image> packImage;  // the mesh's 2D picture

    void SetView(std::shared_ptr<const engine::Sprite> sprite);
    void EndAnimation();
    void Awake() override;
};
