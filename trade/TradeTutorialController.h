#pragma once

#include <functional>
#include <string>

#include "cards/TradeTutorialSeam.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PackWarsTutorial;

// The one-time trade tutorial, a component of the trade screens: it decides
// whether a step may be shown, remembers which were seen and draws them with the
// screen's overlay. While it lives it is the open scene's tutorial, the one the
// card cells reach; the back key does nothing while a step shows.
class TradeTutorialController : public engine::Behaviour, public TradeTutorialSeam {
public:
    engine::Ref<PackWarsTutorial> tutorial;
    // Run when the shown step is dismissed; it stays and runs again on a later hide
    // (it holds handles, never pointers).
    std::function<void()> callBackAction;

    // The controller of the open scene, or null.
    static TradeTutorialController* Instance();

    bool CanShowTutorial(const std::string& step) const override;
    bool HasKey(const std::string& step) const override;
    bool IsShowingTutorial() const override { return showing_; }
    void SetTutorialKey(const std::string& step) override;
    void ShowTutorial(State step, engine::Object* target, std::function<void()> action) override;
    void DisableTutorial() override;

    void Awake() override;
    void OnDestroy() override;

private:
    // Steps are only shown and marked after the first-run tour.
    static bool TourFinished();
    bool showing_ = false;
};
