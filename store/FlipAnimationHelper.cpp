#include "store/FlipAnimationHelper.h"

void FlipAnimationHelper::Awake() {
    RegisterMessage("OnFlipAnimationAction", [this](const std::any&) { OnFlipAnimationAction(); });
    RegisterMessage("OnFlipBackAnimationAction", [this](const std::any&) { OnFlipBackAnimationAction(); });
}

void FlipAnimationHelper::OnFlipAnimationAction() { Forward("OnFlipAnimEvent"); }
void FlipAnimationHelper::OnFlipBackAnimationAction() { Forward("OnFlipBackAnimEvent"); }

void FlipAnimationHelper::Forward(const char* message) {
    for (engine::Behaviour* cell : {packItem.Get(), vipItem.Get(), pack.Get()})
        if (cell) {
            cell->ReceiveMessage(message, {});
            return;
        }
}
