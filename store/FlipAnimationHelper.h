#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

// On a store cell's flip animation: hands the animation's two events to the
// cell as its "OnFlipAnimEvent" and "OnFlipBackAnimEvent" messages, to the first
// set of the battle-pack cell, the VIP cell and the pack cell.
class FlipAnimationHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Behaviour> packItem, vipItem, pack;

    void OnFlipAnimationAction();
    void OnFlipBackAnimationAction();
    void Awake() override;

private:
    void Forward(const char* message);
};
