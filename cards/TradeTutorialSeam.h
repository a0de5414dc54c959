#pragma once

#include <functional>
#include <string>

namespace engine {
class Object;
}

// The trade tutorial as the card views see it. The trade screens own it (a
// component of theirs) and make it the open scene's tutorial while it lives;
// Current() is null without one, and every caller copes with that. A step seen is
// kept as a stored preference of its name, so it survives restarts.
class TradeTutorialSeam {
public:
    enum class State { CardSelect = 0, DuplicateCardSelect = 1, CardConfirm = 2 };
    static const char* Name(State step);

    virtual ~TradeTutorialSeam() = default;
    virtual bool CanShowTutorial(const std::string& step) const = 0;
    virtual bool HasKey(const std::string& step) const = 0;
    virtual bool IsShowingTutorial() const = 0;
    virtual void SetTutorialKey(const std::string& step) = 0;
    virtual void ShowTutorial(State step, engine::Object* target, std::function<void()> action) = 0;
    // Hides the step and runs the action given to ShowTutorial.
    virtual void DisableTutorial() = 0;

    // The open scene's tutorial: an engine component, read as null once it is gone.
    // It is per engine run: a new engine starts without one.
    static TradeTutorialSeam* Current();
    static void SetCurrent(TradeTutorialSeam* tutorial);
};
