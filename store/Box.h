#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/store/PackKinds.h"
#include "model/store/StoreRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Image;
class Material;
class MeshRenderer;
struct Sprite;
struct Texture;
}  // namespace engine

// The box opening: the box opens, then its packs but one fly to the inventory.
// The renderer draws no meshes, so every mesh has a 2D picture beside it that
// carries the same texture and colour.
class Box : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Store/Box";
    static constexpr const char* kCoverPrefab = "Prefabs/Store/BoxCoverOpen_Anim";
    static constexpr const char* kPackPrefab = "Prefabs/Store/Pack";
    static constexpr double kCloseDelay = 1.5;

    engine::Ref<engine::Animator> boxAnimator;
    engine::Ref<engine::MeshRenderer> topMesh, bottomMesh, packImageMeshRenderer;
    // The meshes' materials by slot: top 0..3, bottom 0..2.
    std::vector<std::shared_ptr<engine::Material>> topMaterials, bottomMaterials, insideBox;
    engine::Ref<engine::Image> topImage, bottomImage, packImage;
    engine::Ref<engine::Image> coverImage, downCoverImage;
    std::shared_ptr<const engine::Sprite> baseCoverSprite, insertCoverSprite;
    std::shared_ptr<const engine::Texture> woodTexture;
    int remaingPacks = 0;
    std::shared_ptr<const engine::Sprite> packSprite;
    int expireTime = 0;
    bool coinexist = false;
    int powerUpsCount = 0;

    // A colour text: "0x" and "#" dropped, then red, green, blue and, with eight
    // digits, alpha as hexadecimal pairs. None when empty or not hexadecimal.
    static std::optional<engine::Color> ParseColour(const std::string& text);

    void SetView(const std::vector<PackDetail>& packs, const std::string& colour, int expire,
                 std::shared_ptr<const engine::Sprite> boxImage);
    void SetViewForCover(CoverType coverType);
    void EndAnim();
    void BoxClose();
    void DestroyBox();
    void PowerUpCount(int n);
    void coinAnimation();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool locked_ = false;
    bool closed_ = false;
    bool holdsPacks_ = false;  // set up with packs; a cover box has none to count
};
