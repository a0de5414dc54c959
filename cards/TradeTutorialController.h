#pragma once

#include <functional>
#include <string>

namespace engine {
class Object;
}

// The one-time trade tutorial as the card views see it. There is at most one;
// Instance() is null while none runs, and every caller copes with that. The trade
// screens own the overlay and fill onShow/onHide when they create it. A step
// seen is kept as a stored preference of its name, so it survives restarts.
class TradeTutorialController {
public:
    enum class State { CardSelect = 0, DuplicateCardSelect = 1, CardConfirm = 2 };
    static const char* Name(State step);

    static TradeTutorialController* Instance();
    static void SetInstance(TradeTutorialController* controller);

    // The first-run tour is over (steps are only shown and marked after it).
    std::function<bool()> isTourFinished;
    // Draws the overlay for a step over its target; hides it.
    std::function<void(State step, engine::Object* target)> onShow;
    std::function<void()> onHide;

    bool CanShowTutorial(const std::string& step) const;
    bool HasKey(const std::string& step) const;
    bool IsShowingTutorial() const { return showing_; }
    void SetTutorialKey(const std::string& step);
    void ShowTutorial(State step, engine::Object* target, std::function<void()> action);
    // Hides the overlay and runs the action given to ShowTutorial; the action
    // stays and runs again on a later hide (it holds handles, never pointers).
    void DisableTutorial();

private:
    bool TourFinished() const { return !isTourFinished || isTourFinished(); }
    bool showing_ = false;
    std::function<void()> action_;
};
