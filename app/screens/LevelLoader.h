#pragma once

#include <memory>
#include <optional>

#include "app/screens/SceneController.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class AsyncOperation;
}

class TransitionAnimation;

// The transition scene's loader: loads the target in the background, lets it
// activate once the animation loops, and ends the animation once the target's
// main screen has reported.
class LevelLoader : public engine::Behaviour {
public:
    engine::Ref<TransitionAnimation> vraskAnimator;
    std::shared_ptr<engine::AsyncOperation> m_ptrAsyncOperation;
    std::optional<SceneController::SceneData> sceneData;
    bool isTriggered = false;
    bool isNextSceneLoaded = false;

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadScene();
    void OnLoopStarted();
    void OnSceneLoadingFinished(SceneType scene);
    void OnTransitionCompleted();
    void CheckEnd();

    bool loopReached_ = false;
    int generation_ = 0;
    engine::ScopedSubscription loadingFinished_;
    engine::ScopedSubscription loopStarted_;
    engine::ScopedSubscription completed_;
};
