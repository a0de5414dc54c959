#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Animator;
class Image;
class Object;
}  // namespace engine
class TradeCreateViewController;

// The icon between the strip and the pickers: which side is next, or that the
// composition can be sent.
class OpenTradeCentralAnimationHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> centralAnimator;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Object> vraskIcon;
    engine::Ref<engine::Object> leftArrowIcon;
    engine::Ref<engine::Object> rightArrowIcon;
    engine::Ref<engine::Object> checkMarkIcon;
    engine::Ref<TradeCreateViewController> tradeViewCntrll;
    engine::Color blueColor = engine::Color(86 / 255.0f, 227 / 255.0f, 1.0f, 200 / 255.0f);
    engine::Color greenColor = engine::Color(86 / 255.0f, 1.0f, 101 / 255.0f, 200 / 255.0f);
    std::shared_ptr<TradeResponse> offerTrade;

    enum class Icon { Idle, LeftArrow, RightArrow, CheckMark };
    // The icon for the side in front, whether the give side holds cards and whether a bid is composed.
    static Icon IconFor(bool giveSideInFront, bool giveHasCards, bool bidding);

    void SetOfferTrade(std::shared_ptr<TradeResponse> trade) { offerTrade = std::move(trade); }
    void SetToTrigger();
    void ResetIcons();
    void SetCentralIcons();
};
