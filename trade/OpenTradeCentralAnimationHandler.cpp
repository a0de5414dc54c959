/*
 * Picks one of four icons, and the glow behind it, from the state of the compose screen.
 * SetToTrigger starts the flip animation and updates the icons at once; SetCentralIcons reads the
 * screen, asks IconFor for the choice and shows just that icon.
 */
#include "trade/OpenTradeCentralAnimationHandler.h"

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "trade/TradeCreateViewController.h"

OpenTradeCentralAnimationHandler::Icon OpenTradeCentralAnimationHandler::IconFor(bool giveSideInFront, bool giveHasCards,
                                                                                 bool bidding) {
    // With the give side behind, its cards decide between check mark and left arrow. With it in
    // front, no cards means idle, and cards give a check mark for a bid or a right arrow for a new
    // trade.
    if (!giveSideInFront) return giveHasCards ? Icon::CheckMark : Icon::LeftArrow;
    if (!giveHasCards) return Icon::Idle;
    return bidding ? Icon::CheckMark : Icon::RightArrow;
}

void OpenTradeCentralAnimationHandler::SetToTrigger() {
    if (engine::Animator* animator = centralAnimator.Get()) animator->SetTrigger("Flip");
    // Without a controller nothing calls back; the icons follow at once.
    SetCentralIcons();
}

void OpenTradeCentralAnimationHandler::ResetIcons() {
    for (auto* icon : {&vraskIcon, &leftArrowIcon, &rightArrowIcon, &checkMarkIcon})
        if (engine::Object* o = icon->Get()) o->SetActive(false);
}

void OpenTradeCentralAnimationHandler::SetCentralIcons() {
    TradeCreateViewController* screen = tradeViewCntrll.Get();
    if (!screen) return;
    // All icons go off first, as the switch below only turns one on.
    ResetIcons();
    const Icon icon = IconFor(screen->isLeftPanelSelected, !screen->GiveSelection().empty(), offerTrade != nullptr);
    engine::Image* glow = glowImage.Get();
    if (glow) glow->GetObject()->SetActive(icon != Icon::Idle);
    engine::Object* shown = nullptr;
    switch (icon) {
        case Icon::Idle: shown = vraskIcon.Get(); break;
        case Icon::LeftArrow: shown = leftArrowIcon.Get(); break;
        case Icon::RightArrow: shown = rightArrowIcon.Get(); break;
        case Icon::CheckMark: shown = checkMarkIcon.Get(); break;
    }
    if (shown) shown->SetActive(true);
    // Idle leaves the color alone, since its glow is hidden.
    if (glow && icon != Icon::Idle) glow->color = icon == Icon::CheckMark ? greenColor : blueColor;
}
