/*
 * Tracks whether a trade hint is up and which steps are done, with PlayerPrefs as the lasting
 * record; drawing is left to the onShow and onHide callbacks.
 */
#include "cards/TradeTutorialController.h"

#include "platform/PlayerPrefs.h"


namespace {
// Not owned here; null until SetInstance is called.
TradeTutorialController* current = nullptr;
}  // namespace

const char* TradeTutorialController::Name(State step) {
    switch (step) {
        case State::CardSelect: return "CardSelect";
        case State::DuplicateCardSelect: return "DuplicateCardSelect";
        case State::CardConfirm: return "CardConfirm";
    }
    return "";
}

TradeTutorialController* TradeTutorialController::Instance() { return current; }
void TradeTutorialController::SetInstance(TradeTutorialController* controller) { current = controller; }

bool TradeTutorialController::CanShowTutorial(const std::string& step) const {
    return TourFinished() && !platform::PlayerPrefs::HasKey(step);
}

// The exact opposite of CanShowTutorial, so until the tour is finished every step counts as done.
bool TradeTutorialController::HasKey(const std::string& step) const {
    return !TourFinished() || platform::PlayerPrefs::HasKey(step);
}

void TradeTutorialController::SetTutorialKey(const std::string& step) {
    if (!TourFinished()) return;
    platform::PlayerPrefs::SetString(step, "");
    platform::PlayerPrefs::Save();
}

void TradeTutorialController::ShowTutorial(State step, engine::Object* target, std::function<void()> action) {
    showing_ = true;
    action_ = std::move(action);
    if (onShow) onShow(step, target);
}

void TradeTutorialController::DisableTutorial() {
    bool wasShowing = showing_;
    showing_ = false;
    if (wasShowing && onHide) onHide();
    if (action_) {
        // Runs a copy, because the action may itself call ShowTutorial, which replaces action_
        // during the call. It runs even when no hint was showing.
        auto action = action_;
        action();
    }
}
