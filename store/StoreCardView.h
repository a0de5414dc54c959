#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Image;
class Object;
}  // namespace engine
class CardBackView;

// One revealed card of a pack: its face (normal or special), its back, and the
// start, flip and slide-down animations. The pack opening that shows it hears of
// the slide-down's events through the two callbacks it gives.
class StoreCardView : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Store/CardPanelController";
    static constexpr const char* kAnimator = "Animators/Store/StoreCardView";
    // Events of the slide-down animation.
    static constexpr const char* kSlideMiddle = "OnSlideMiddle";
    static constexpr const char* kSlideEnd = "OnSlideEnd";

    Card item;
    int card_index = 0;
    engine::Ref<engine::Animator> cardAnimator;
    engine::Ref<engine::Image> frontImage, frontSpecialImage;
    engine::Ref<engine::Object> shineObject, shineObject_Special;
    engine::Ref<CardBackView> cardBack, cardSpecialBack;
    engine::Ref<engine::Object> normalSide, specialSide;  // the two faces with their backs
    bool isFlipped = false;
    std::function<void(StoreCardView& view)> onSlideMiddle, onSlideEnd;

    static bool IsSpecial(const Card& card) { return card.typ != 0; }

    void SetData(const Card& card, int index);
    void CardFlipAction();
    void SlideDown();
    bool HasCard() const { return hasCard_; }

    void Awake() override;
    void OnEnable() override;

private:
    void StartAnimation();
    bool hasCard_ = false;
};
