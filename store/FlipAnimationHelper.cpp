/*
 * Builds a shared animator controller in code that narrows a cell's views to an edge and widens
 * them again, and passes the event at the midpoint on to the cell. AddTo installs the animator and
 * this helper, Turn sets a trigger, and the state's event arrives as a message that Forward hands
 * to one cell. Settle drops pending triggers and restores the width when a turn must be abandoned.
 */
#include "store/FlipAnimationHelper.h"

#include <cmath>
#include <numbers>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"

namespace {
// Keeps the views' own size: x follows y, which a turn never changes.
void PoseFlip(engine::Object& views, float t) {
    // The width factor is |cos(pi * t)|: 1 at t = 0, 0 at t = 0.5 and 1 again at t = 1. Without
    // the absolute value the second half would have a negative scale and show the views mirrored.
    auto* rect = engine::RectTransform::Ensure(&views);
    rect->localScale.x = rect->localScale.y * std::fabs(std::cos(t * std::numbers::pi_v<float>));
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> FlipAnimationHelper::Controller() {
    // Built on the first call and then shared by the animators that AddTo sets up, hence handed
    // out as const.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "StoreCellFlip";
        c->parameters = {{kFlip}, {kFlipBack}};
        constexpr float kTurn = 0.3f;
        engine::AnimatorLayer layer;
        layer.defaultState = kIdle;
        engine::AnimatorState idle;
        idle.name = kIdle;
        engine::AnimatorState flip;
        flip.name = kFlip;
        flip.length = kTurn;
        flip.sample = PoseFlip;
        // The event falls at 0.15, halfway through the 0.3 turn, when the views are edge-on and a
        // change of faces cannot be seen.
        flip.events = {{kTurn / 2, "OnFlipAnimationAction", {}}};
        // The copy keeps the length and the pose function, so both directions move alike and
        // differ only in name and event.
        engine::AnimatorState flipBack = flip;
        flipBack.name = kFlipBack;
        flipBack.events = {{kTurn / 2, "OnFlipBackAnimationAction", {}}};
        layer.states = {idle, flip, flipBack};
        layer.transitions = {{"", kFlip, {{engine::AnimatorConditionMode::If, kFlip}}},
                             {"", kFlipBack, {{engine::AnimatorConditionMode::If, kFlipBack}}}};
        c->layers = {layer};
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

FlipAnimationHelper* FlipAnimationHelper::AddTo(engine::Object* views, engine::Ref<engine::Animator>& animator) {
    auto* player = views->AddComponent<engine::Animator>();
    player->runtimeAnimatorController = Controller();
    animator = player;
    return views->AddComponent<FlipAnimationHelper>();
}

bool FlipAnimationHelper::Turn(engine::Animator* animator, bool toBack) {
    if (!animator || !animator->IsActiveAndEnabled() || !animator->runtimeAnimatorController) return false;
    animator->SetTrigger(toBack ? kFlip : kFlipBack);
    return true;
}

void FlipAnimationHelper::Settle(engine::Animator* animator) {
    if (!animator) return;
    // A trigger still pending would start a turn again right after the return to rest.
    animator->ResetTrigger(kFlip);
    animator->ResetTrigger(kFlipBack);
    if (animator->HasState(kIdle)) animator->Play(kIdle, 0, 0);
    // The idle state has no pose function, so the width is put back by hand; a turn cut off at t =
    // 0.5 would otherwise leave it at 0.
    if (auto* rect = engine::RectTransform::Of(animator->GetObject())) rect->localScale.x = rect->localScale.y;
}

void FlipAnimationHelper::Awake() {
    RegisterMessage("OnFlipAnimationAction", [this](const std::any&) { OnFlipAnimationAction(); });
    RegisterMessage("OnFlipBackAnimationAction", [this](const std::any&) { OnFlipBackAnimationAction(); });
}

void FlipAnimationHelper::OnFlipAnimationAction() { Forward("OnFlipAnimEvent"); }
void FlipAnimationHelper::OnFlipBackAnimationAction() { Forward("OnFlipBackAnimEvent"); }

void FlipAnimationHelper::Forward(const char* message) {
    // The first reference that is set takes the message and ends the search, so one event never
    // reaches two cells.
    for (engine::Behaviour* cell : {packItem.Get(), vipItem.Get(), pack.Get()})
        if (cell) {
            cell->ReceiveMessage(message, {});
            return;
        }
}
