/*
 * Fires the animator trigger for one of three flights and, when the "OnAnimationEnd" message
 * arrives, destroys the parent object, or its own object when it has no parent.
 */
#include "store/CoinsMovingAnimation.h"

#include "engine/Object.h"
#include "engine/anim/Animator.h"

void CoinsMovingAnimation::Awake() {
    RegisterMessage("OnAnimationEnd", [this](const std::any&) { OnAnimationEnd(); });
}

void CoinsMovingAnimation::SetAnimationType(int type) {
    static constexpr const char* kTriggers[] = {"Top", "Middle", "Bottom"};
    if (type < 0 || type > 2) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kTriggers[type]);
}

void CoinsMovingAnimation::OnAnimationEnd() {
    engine::Object* parent = GetObject()->Parent();
    engine::Destroy(parent ? parent : GetObject());
}
