#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "model/cards/Card.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Image;
class Object;
struct Sprite;
class Text;
}  // namespace engine
class StoreCardView;

// The pack reveal set: the pack tears open ("Purchase") and its cards come up one
// by one, each flipped and swiped down, ending in the list of cards; or the pack
// flies to the inventory ("Later").
class StorePackAnimationHandler : public engine::Behaviour,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Store/StorePackAnimSet";
    static constexpr const char* kAnimator = "Animators/Store/StorePackAnimation";
    static constexpr const char* kPurchase = "Purchase";
    static constexpr const char* kLater = "Later";
    // Events of the pack animation.
    static constexpr const char* kPackOpenStart = "OnPackOpenStart";
    static constexpr const char* kPackAnimationEnd = "OnPackAnimationEnd";
    static constexpr const char* kLaterEnd = "OnLaterEnd";
    static constexpr float kSlideDistance = 100.0f;

    engine::Ref<engine::Object> go_PackAnimation, go_BottomSet, bgPanel;
    std::vector<Card> cardsList;
    engine::Ref<StoreCardView> cardView;
    // "2 / 5": which of the pack's cards shows, so that one card is plainly not all of them.
    engine::Ref<engine::Text> countText;
    static std::string CountOf(size_t index, size_t count);
    engine::Ref<engine::Image> packFullImage, packStripImage, packtopstripimage, fullImageMeshRenderer;
    int quantity = 0;
    int expireTime = 0;
    float startPointY = 0;

    void SetPackImages(std::shared_ptr<const engine::Sprite> fullImage, std::shared_ptr<const engine::Sprite> stripImage,
                       const std::vector<Card>& cards, const std::string& trigger, int expireTime, int quantity);
    void FlipButtonAction();
    void CloseButtonAction();

    void OnCardSlideMiddle(StoreCardView& view);
    void OnCardSlideEnd(StoreCardView& view);
    // The card view reports its slide-down to this handler while both live.
    void Adopt(StoreCardView& view);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& e) override;

    // Whether the pointer moved down far enough to slide the card away.
    static bool IsSlideDown(float startY, float endY) { return startY - endY > kSlideDistance; }
    // The list of the revealed cards on the top canvas, every card owned.
    static void ShowCardList(std::vector<Card> cards, const std::string& title);
    // Deletes every file in the cache folder (the folder stays).
    static void EmptyCacheFolder(const std::string& name);
    // Packs now waiting in the inventory: the count, and its badge on the store's top bar.
    static void CountInInventory(int packs);
    // Main and top canvases of the current scene.
    static void SetCanvasesInteractable(bool interactable);

    void Awake() override;
    void OnDestroy() override;

private:
    // In the first-run tour with its view up.
    static bool InTour();
    void OnPackAnimationEnd();
    void OnLaterEnd();
    // The reveal's end: the list and the VIP time, once, whichever way it ends.
    void Finish();
    bool locked_ = false;
    bool finished_ = false;
};
