/*
 * Runs the opening of a store box from its look to the inventory count. SetView locks the screen,
 * dresses the box and starts loading the pack picture; messages registered in Awake then drive the
 * later steps. EndAnim schedules BoxClose, which sends the packs flying and updates the inventory,
 * and DestroyBox removes the box and unlocks the screen. The lock flag ties SetView to DestroyBox
 * and OnDestroy, so the screen is released however the box ends.
 */
#include "store/Box.h"

#include <cctype>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/SceneHandler.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Material.h"
#include "engine/ui/Image.h"
#include "platform/Files.h"
#include "store/PackAnimationHelper.h"
#include "store/StorePackAnimationHandler.h"

namespace {
// Searches from the start after each removal, so a match formed by joining the remains goes too:
// erasing "0x" from "00xx" leaves "0x", then nothing. The part must not be empty, since an empty
// one is found forever.
void Erase(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

// A slot beyond the list or without a material is skipped, so a prefab with fewer materials still
// works.
void SetTextureAt(const std::vector<std::shared_ptr<engine::Material>>& materials, size_t slot,
                  const std::shared_ptr<const engine::Texture>& texture) {
    if (slot < materials.size() && materials[slot]) materials[slot]->SetTexture("_MainTex", texture);
}

void SetColourAt(const std::vector<std::shared_ptr<engine::Material>>& materials, size_t slot, engine::Color colour) {
    if (slot < materials.size() && materials[slot]) materials[slot]->color = colour;
}
}  // namespace

// "0xFF8000" becomes "FF8000" and gives red 255/255 = 1, green 128/255 = about 0.5, blue 0 and
// alpha 1.
std::optional<engine::Color> Box::ParseColour(const std::string& text) {
    std::string hex = text;
    Erase(hex, "0x");
    Erase(hex, "#");
    if (hex.size() < 6) return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Cannot throw: the digits were checked above, and at least six are present.
    auto channel = [&hex](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    // Only exactly eight digits carry alpha. Seven, or more than eight, are read as the first six
    // with full opacity.
    return engine::Color(channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f);
}

void Box::Awake() {
    RegisterMessage("EndAnim", [this](const std::any&) { EndAnim(); });
    RegisterMessage("DestroyBox", [this](const std::any&) { DestroyBox(); });
    // A payload that is not an int is ignored and the old count stays.
    RegisterMessage("PowerUpCount", [this](const std::any& n) {
        if (const int* count = std::any_cast<int>(&n)) PowerUpCount(*count);
    });
    RegisterMessage("coinAnimation", [this](const std::any&) { coinAnimation(); });
}

void Box::Start() {
    if (engine::Animator* a = boxAnimator.Get()) a->SetTrigger("BoxOpen");
}

void Box::Update() {
    // Repeated every frame, so an animator switched off elsewhere comes back on at the next
    // update.
    if (engine::Animator* a = boxAnimator.Get()) a->SetEnabled(true);
}

void Box::SetView(const std::vector<PackDetail>& packs, const std::string& colour, int expire,
                  std::shared_ptr<const engine::Sprite> boxImage) {
    expireTime = expire;
    // Locks once even if SetView is called again, so one unlock is enough to match it.
    if (!locked_) {
        StorePackAnimationHandler::SetCanvasesInteractable(false);
        locked_ = true;
    }
    if (boxImage) {
        // The picture goes on top slots 0 and 2, and the colour below on slots 1 and 3, so neither
        // overwrites the other.
        SetTextureAt(topMaterials, 0, boxImage->texture);
        SetTextureAt(topMaterials, 2, boxImage->texture);
        if (engine::Image* image = topImage.Get()) image->sprite = boxImage;
    }
    // Text that is not a colour leaves the present colours untouched.
    if (std::optional<engine::Color> c = ParseColour(colour)) {
        for (size_t slot : {1u, 3u}) SetColourAt(topMaterials, slot, *c);
        for (size_t slot : {0u, 1u, 2u}) SetColourAt(bottomMaterials, slot, *c);
        if (engine::Image* image = bottomImage.Get()) image->color = *c;
    }
    // One pack stays with the box, so five packs give four that fly. The max keeps an empty list
    // at 0 instead of -1.
    remaingPacks = std::max(0, static_cast<int>(packs.size()) - 1);
    holdsPacks_ = !packs.empty();
    if (packs.empty()) return;
    const std::string url = packs.front().abs_pack_thumb_image_url;
    const std::string name = ShellRoot::CacheFileName(url);
    if (url.empty() || name.empty()) return;
    engine::Ref<Box> self(this);
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath(), name,
                            [self](std::shared_ptr<const engine::Sprite> sprite) {
                                // The download can finish after the box is gone, or without a
                                // picture; both leave everything as it was.
                                if (!self || !sprite) return;
                                // Kept for BoxClose, which gives the same picture to the flying
                                // packs.
                                self->packSprite = sprite;
                                if (engine::MeshRenderer* mesh = self->packImageMeshRenderer.Get())
                                    mesh->material->SetTexture("_MainTex", sprite->texture);
                                if (engine::Image* image = self->packImage.Get()) image->sprite = sprite;
                            });
}

// Any type other than insertCover gets the base cover. Neither the lock nor holdsPacks_ is set
// here, so a box prepared only this way does not change the inventory when it closes.
void Box::SetViewForCover(CoverType coverType) {
    const auto& sprite = coverType == CoverType::insertCover ? insertCoverSprite : baseCoverSprite;
    for (engine::Image* image : {coverImage.Get(), downCoverImage.Get()})
        if (image) image->sprite = sprite;
    for (const auto& material : insideBox)
        if (material) material->SetTexture("_MainTex", woodTexture);
}

void Box::EndAnim() {
    engine::Ref<Box> self(this);
    Invoke("BoxClose", kCloseDelay, [self] {
        if (self) self->BoxClose();
    });
}

void Box::BoxClose() {
    // Closing twice would spawn the packs and count them a second time.
    if (closed_) return;
    closed_ = true;
    if (engine::Animator* a = boxAnimator.Get()) a->SetTrigger("BoxClose");
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Object* top = handler ? handler->topCanvas.Get() : nullptr;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kPackPrefab) : nullptr;
    // A missing prefab or canvas only skips the flying packs; the inventory below is still
    // updated.
    for (int i = 0; i < remaingPacks && prefab && top; ++i) {
        engine::Object* pack = engine::Instantiate(*prefab, top);
        if (auto* helper = pack->GetComponent<PackAnimationHelper>()) helper->SetView(packSprite);
    }
    SharedRoot* root = RootAccess::Root();
    if (!root || !holdsPacks_) return;
    // The 1 is the pack that did not fly: with 2 in the inventory and a box of five, 2 + 4 + 1 =
    // 7.
    root->inventoryPacksCount = std::max(0, root->inventoryPacksCount + remaingPacks + 1);
    if (handler && handler->topPanel)
        handler->topPanel->SetImage(ButtonSide::Right, TopBarImages::Inventory, root->inventoryPacksCount);
}

void Box::DestroyBox() {
    if (SharedRoot* root = RootAccess::Root()) root->EnableVIP(expireTime);
    engine::Destroy(GetObject());
    StorePackAnimationHandler::SetCanvasesInteractable(true);
    // Cleared so that a later OnDestroy does not unlock again and release a lock taken by
    // something else in the meantime.
    locked_ = false;
}

void Box::PowerUpCount(int n) { powerUpsCount = n; }

// Without a coin the coin object is hidden and nothing else changes. With one, the icon of the
// slot numbered by powerUpsCount is hidden as well, for example "PowerUp_3/PowerUp/Icon" for 3, so
// PowerUpCount has to run first.
void Box::coinAnimation() {
    engine::Object* coin = GetObject()->Find("PowerUp_Coin");
    if (!coinexist) {
        if (coin) coin->SetActive(false);
        return;
    }
    if (coin) coin->SetActive(true);
    if (engine::Object* icon = GetObject()->Find("PowerUp_" + std::to_string(powerUpsCount) + "/PowerUp/Icon"))
        icon->SetActive(false);
}

void Box::OnDestroy() {
    // Whatever ended the box, the screen must not stay locked.
    if (locked_) StorePackAnimationHandler::SetCanvasesInteractable(true);
    locked_ = false;
}
