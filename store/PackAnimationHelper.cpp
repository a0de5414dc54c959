/*
 * Puts one sprite on both the mesh and the flat image of a flying pack, then destroys the whole
 * object when its animation sends "EndAnimation".
 */
#include "store/PackAnimationHelper.h"

#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/physics/Material.h"
#include "engine/ui/Image.h"

void PackAnimationHelper::Awake() {
    RegisterMessage("EndAnimation", [this](const std::any&) { EndAnimation(); });
}

void PackAnimationHelper::SetView(std::shared_ptr<const engine::Sprite> sprite) {
    // A null sprite leaves the current picture in place.
    if (!sprite) return;
    if (engine::MeshRenderer* mesh = packImageMeshRenderer.Get()) mesh->material->SetTexture("_MainTex", sprite->texture);
    if (engine::Image* image = packImage.Get()) image->sprite = sprite;
}

void PackAnimationHelper::EndAnimation() { engine::Destroy(GetObject()); }
