/*
 * Plays the screen-transition sound on creation, then turns the two animation messages into
 * events. The loop start raises its event once; the completion tells the navigation controller,
 * raises its own event and destroys the object. TriggerEnd fires the animator trigger that leads
 * from the loop to the end.
 */
#include "app/screens/TransitionAnimation.h"

#include "app/screens/NavigationController.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/ShellRoot.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

void TransitionAnimation::Awake() {
    IsTransisionComplete = true;
    RegisterMessage("OnStartLoopAnimation", [this](const std::any&) { OnStartLoopAnimation(); });
    RegisterMessage("OnAnimationCompletion", [this](const std::any&) { OnAnimationCompletion(); });
    if (PlaySoundManager* sound = ShellRoot::SoundManager())
        sound->PlaySound(audioSource.Get(), ESoundEffect::screen_Transition);
}

void TransitionAnimation::OnStartLoopAnimation() {
    if (isLoopAnimationStarted) return;
    isLoopAnimationStarted = true;
    OnTransitionLoopStarted.Raise();
}

void TransitionAnimation::TriggerEnd() {
    if (engine::Animator* animator = transitionAnimator.Get()) animator->SetTrigger("End");
}

void TransitionAnimation::OnAnimationCompletion() {
    // The flag is true only until the first completion, so a repeated message can't report or
    // destroy twice.
    if (!IsTransisionComplete) return;
    IsTransisionComplete = false;
    if (auto controller = _controller.lock()) controller->TransitionCompleted();
    OnTransitionCompleted.Raise();
    engine::Destroy(GetObject());
}
