#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class AnimatorController;
class Object;
}  // namespace engine

// On a store cell's flip animation: hands the animation's two events to the
// cell as its "OnFlipAnimEvent" and "OnFlipBackAnimEvent" messages, to the first
// set of the battle-pack cell, the VIP cell and the pack cell.
class FlipAnimationHelper : public engine::Behaviour {
public:
    // The flip animator's triggers and its resting state.
    static constexpr const char* kFlip = "Flip";
    static constexpr const char* kFlipBack = "FlipBack";
    static constexpr const char* kIdle = "Idle";

    engine::Ref<engine::Behaviour> packItem, vipItem, pack;

    // Turns a card-like cell's views about their vertical axis; the faces swap edge-on.
    static std::shared_ptr<const engine::AnimatorController> Controller();
    // Puts the flip animator and its helper on the views; the caller names the cell.
    static FlipAnimationHelper* AddTo(engine::Object* views, engine::Ref<engine::Animator>& animator);
    // Sets the turn's trigger; false when no animator can play it, and the caller swaps the faces itself.
    static bool Turn(engine::Animator* animator, bool toBack);
    // Back at rest, unturned: a turn under way belonged to the row the cell showed before.
    static void Settle(engine::Animator* animator);

    void OnFlipAnimationAction();
    void OnFlipBackAnimationAction();
    void Awake() override;

private:
    void Forward(const char* message);
};
