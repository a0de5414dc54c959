#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class NavigationController;

// The loading animation that covers a scene switch: its loop starts, it loops
// until told to end, then it plays its end and removes itself.
class TransitionAnimation : public engine::Behaviour {
public:
    static constexpr const char* kControllerPath = "Animations/Vrask_Transition";

    bool IsTransisionComplete = false;  // set from creation until the animation completes
    bool isLoopAnimationStarted = false;
    engine::Ref<engine::Animator> transitionAnimator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Event<> OnTransitionLoopStarted;
    engine::Event<> OnTransitionCompleted;

    void Awake() override;
    void TriggerEnd();
    void SetNavigationController(std::shared_ptr<NavigationController> controller) { _controller = controller; }
    // Called by the animation at its two fixed frames.
    void OnStartLoopAnimation();
    void OnAnimationCompletion();

private:
    std::weak_ptr<NavigationController> _controller;
};
