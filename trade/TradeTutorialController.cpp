/*
 * Keeps the seen-marks of the tutorial steps in the player prefs and passes show and hide on to
 * the overlay. Awake registers the component as the current tutorial and OnDestroy takes it back.
 * Until the first-run tour is over, CanShowTutorial refuses every step and no mark is written.
 */
#include "trade/TradeTutorialController.h"

#include <utility>

#include "app/root/ShellRoot.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/PackWarsTutorial.h"
#include "engine/Object.h"
#include "platform/PlayerPrefs.h"

TradeTutorialController* TradeTutorialController::Instance() {
    return dynamic_cast<TradeTutorialController*>(TradeTutorialSeam::Current());
}

bool TradeTutorialController::TourFinished() { return ShellRoot::OnBoarding() != 0; }

bool TradeTutorialController::CanShowTutorial(const std::string& step) const {
    return TourFinished() && !platform::PlayerPrefs::HasKey(step);
}

bool TradeTutorialController::HasKey(const std::string& step) const {
    // During the tour a step counts as seen, which makes HasKey the exact opposite of
    // CanShowTutorial.
    return !TourFinished() || platform::PlayerPrefs::HasKey(step);
}

void TradeTutorialController::SetTutorialKey(const std::string& step) {
    if (!TourFinished()) return;
    platform::PlayerPrefs::SetString(step, "");
    platform::PlayerPrefs::Save();
}

void TradeTutorialController::ShowTutorial(State step, engine::Object* target, std::function<void()> action) {
    showing_ = true;
    callBackAction = std::move(action);
    if (PackWarsTutorial* overlay = tutorial.Get()) overlay->ShowTradeTutorial(static_cast<int>(step), target);
}

void TradeTutorialController::DisableTutorial() {
    const bool wasShowing = showing_;
    showing_ = false;
    if (wasShowing)
        if (PackWarsTutorial* overlay = tutorial.Get()) overlay->DisableTutorial();
    if (callBackAction) {
        // The copy keeps the running function alive if the action calls ShowTutorial and so
        // replaces callBackAction.
        auto action = callBackAction;
        action();
    }
}

void TradeTutorialController::Awake() {
    TradeTutorialSeam::SetCurrent(this);
    engine::Ref<TradeTutorialController> self(this);
    auto* back = GetObject()->AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::TradeTutorial;
    back->onBack = [] {};
    back->isOpen = [self] { return self && self->IsShowingTutorial(); };
}

void TradeTutorialController::OnDestroy() {
    // Another screen's tutorial may have registered since; its entry must stay.
    if (TradeTutorialSeam::Current() == this) TradeTutorialSeam::SetCurrent(nullptr);
}
