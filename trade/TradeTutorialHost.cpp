/*
 * Joins a tutorial controller, held by value, to the screen's overlay through hooks. Awake fills
 * the hooks before it publishes the controller; OnDestroy withdraws it, since the published
 * pointer leads into this component.
 */
#include "trade/TradeTutorialHost.h"

#include "app/root/ShellRoot.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/PackWarsTutorial.h"
#include "engine/Object.h"

void TradeTutorialHost::Awake() {
    controller_.isTourFinished = [] { return ShellRoot::OnBoarding() != 0; };
    engine::Ref<TradeTutorialHost> self(this);
    controller_.onShow = [self](TradeTutorialController::State step, engine::Object* target) {
        // The overlay is looked up at each call, so tutorial may be set after Awake.
        if (PackWarsTutorial* overlay = self ? self->tutorial.Get() : nullptr)
            overlay->ShowTradeTutorial(static_cast<int>(step), target);
    };
    controller_.onHide = [self] {
        if (PackWarsTutorial* overlay = self ? self->tutorial.Get() : nullptr) overlay->DisableTutorial();
    };
    TradeTutorialController::SetInstance(&controller_);
    auto* back = GetObject()->AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::TradeTutorial;
    back->onBack = [] {};
    back->isOpen = [self] { return self && self->controller_.IsShowingTutorial(); };
}

void TradeTutorialHost::OnDestroy() {
    // Another host's controller may be current by now and is left alone.
    if (TradeTutorialController::Instance() == &controller_) TradeTutorialController::SetInstance(nullptr);
}
