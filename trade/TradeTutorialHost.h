#pragma once

#include <memory>

#include "cards/TradeTutorialController.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PackWarsTutorial;

// Puts the trade tutorial on a trade screen: while it lives it is the one
// tutorial the card cells reach, drawn with the screen's overlay; the back key
// does nothing while a step shows.
class TradeTutorialHost : public engine::Behaviour {
public:
    engine::Ref<PackWarsTutorial> tutorial;
    TradeTutorialController& Controller() { return controller_; }

    void Awake() override;
    void OnDestroy() override;

private:
    TradeTutorialController controller_;
};
