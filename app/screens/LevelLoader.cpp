/*
 * Brings in the next scene behind a looping animation and then removes the transition scene. Two
 * flags, set in either order, decide when the animation may end: the load has reached its hold or
 * finished, and the controller has reported the scene as loaded. CheckEnd runs after each change
 * and acts only when both are set. The animation's completion then unloads the transition scene.
 */
#include "app/screens/LevelLoader.h"

#include "app/screens/ShellRoot.h"
#include "app/screens/TransitionAnimation.h"
#include "engine/Engine.h"

void LevelLoader::Awake() {
    if (SceneController* controller = ShellRoot::Controller()) {
        // Subscribed in Awake, before Start begins the load, so the report cannot come too early
        // to be heard. The Ref guards against a call after this loader is destroyed.
        loadingFinished_ = controller->OnSceneLoadingFinished.Add([self = engine::Ref<LevelLoader>(this)](SceneType s) {
            if (self) self->OnSceneLoadingFinished(s);
        });
    }
}

void LevelLoader::Start() {
    m_ptrAsyncOperation.reset();
    SceneController* controller = ShellRoot::Controller();
    if (controller) {
        sceneData = controller->Data();
        // Remembered to recognise a newer switch: if this is 4 now and the controller no longer
        // says 4 when the animation completes, its data is left alone.
        generation_ = controller->Generation();
    }
    if (TransitionAnimation* animation = vraskAnimator.Get()) {
        engine::Ref<LevelLoader> self(this);
        loopStarted_ = animation->OnTransitionLoopStarted.Add([self] {
            if (self) self->OnLoopStarted();
        });
        completed_ = animation->OnTransitionCompleted.Add([self] {
            if (self) self->OnTransitionCompleted();
        });
    }
    StartRoutine(LoadScene());
}

engine::Routine LevelLoader::LoadScene() {
    co_await engine::NextFrame();
    engine::Engine* eng = engine::Engine::Current();
    eng->GetResources().UnloadUnusedAssets();
    if (!sceneData || sceneData->sceneId == SceneType::None) co_return;
    m_ptrAsyncOperation =
        eng->Scenes().LoadSceneAsync(static_cast<int>(sceneData->sceneId), engine::LoadSceneMode::Additive);
    // The loop may have begun while this routine waited its first frame.
    m_ptrAsyncOperation->allowSceneActivation = loopReached_;
    while (true) {
        if (m_ptrAsyncOperation->IsDone()) {
            // Activation was allowed before the load got to its hold: it is ready all the same.
            isTriggered = true;
            CheckEnd();
            break;
        }
        if (isTriggered) break;
        // A load that may not activate yet waits at 0.9 and would never report done, so 0.9
        // already counts as ready.
        if (m_ptrAsyncOperation->Progress() >= 0.9f) {
            isTriggered = true;
            CheckEnd();
        }
        co_await engine::NextFrame();
    }
}

void LevelLoader::OnLoopStarted() {
    loopStarted_.Reset();
    loopReached_ = true;
    // The operation is still null if the loop starts before LoadScene's first frame has passed;
    // loopReached_ then carries the permission over.
    if (m_ptrAsyncOperation) m_ptrAsyncOperation->allowSceneActivation = true;
    CheckEnd();
}

void LevelLoader::OnSceneLoadingFinished(SceneType) {
    isNextSceneLoaded = true;
    loadingFinished_.Reset();
    CheckEnd();
}

void LevelLoader::CheckEnd() {
    if (!isTriggered || !isNextSceneLoaded) return;
    if (TransitionAnimation* animation = vraskAnimator.Get()) animation->TriggerEnd();
}

void LevelLoader::OnTransitionCompleted() {
    completed_.Reset();
    engine::Engine* eng = engine::Engine::Current();
    eng->Scenes().UnloadSceneAsync(static_cast<int>(SceneType::Transition));
    SceneController* controller = ShellRoot::Controller();
    // A newer switch has replaced this one: its data and its end are not ours.
    if (controller && controller->Generation() == generation_) {
        controller->ClearData();
        controller->SceneTransitionFinished();
    }
    eng->GetResources().UnloadUnusedAssets();
}
