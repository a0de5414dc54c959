/*
 * Moves between scenes by way of the transition scene. A switch records the target and its data
 * and loads the transition; the target then reports its content, and the end of the transition
 * starts a waiting switch. Before that report a new request replaces the running transition, after
 * it the request waits.
 */
#include "app/screens/SceneController.h"

#include "engine/Engine.h"

SceneController::SceneController() {
    if (engine::Engine::Current())
        if (engine::Scene* active = engine::Engine::Current()->Scenes().GetActiveScene())
            currentScene = static_cast<SceneType>(active->BuildIndex());
    sceneData = SceneData{SceneType::Launch, SceneType::None, std::nullopt};
}

SceneController::~SceneController() {
    OnSceneLoadingStart.RemoveAll();
    OnSceneLoadingFinished.RemoveAll();
    OnSceneTransitionFinished.RemoveAll();
}

void SceneController::SwitchScene(SceneType sceneId, OptionalTable data) {
    // There is one waiting slot, so of several late requests the last one wins.
    if (switching_ && targetReported_) {
        // The end part is playing and will finish: the switch follows it.
        queued_ = std::make_pair(sceneId, std::move(data));
        return;
    }
    // A target that has not reported may never report; the transition scene loaded
    // again in single mode drops it with the old transition.
    queued_.reset();
    // The fields change before the event is raised, so listeners already see the new target and
    // its data.
    previousScene = currentScene;
    currentScene = sceneId;
    sceneData = SceneData{sceneId, previousScene, std::move(data)};
    OnSceneLoadingStart.Raise(sceneId);
    LoadTransitionScene();
}

void SceneController::LoadTransitionScene() {
    if (!engine::Engine::Current()) return;
    switching_ = true;
    targetReported_ = false;
    ++generation_;
    engine::Engine::Current()->Scenes().LoadSceneAsync(static_cast<int>(SceneType::Transition),
                                                      engine::LoadSceneMode::Single);
}

void SceneController::ReloadScene(OptionalTable data) {
    // With data the reload runs through the transition and keeps previousScene; without data the
    // active scene is loaded directly and the stored scene data stays.
    if (data) {
        if (switching_ && targetReported_) {
            queued_ = std::make_pair(currentScene, std::move(data));
            return;
        }
        queued_.reset();
        sceneData = SceneData{currentScene, previousScene, std::move(data)};
        LoadTransitionScene();
        return;
    }
    if (!engine::Engine::Current()) return;
    engine::SceneManager& scenes = engine::Engine::Current()->Scenes();
    if (engine::Scene* active = scenes.GetActiveScene()) scenes.LoadScene(active->BuildIndex());
}

void SceneController::DispatchSceneLoadingFinished(SceneType sceneType) {
    if (switching_) targetReported_ = true;
    OnSceneLoadingFinished.Raise(sceneType);
}

void SceneController::SceneTransitionFinished() {
    // Cleared before the event, so a listener that calls SwitchScene starts at once and thereby
    // drops the waiting request.
    switching_ = false;
    targetReported_ = false;
    OnSceneTransitionFinished.Raise();
    if (queued_) {
        auto next = std::move(*queued_);
        queued_.reset();
        SwitchScene(next.first, std::move(next.second));
    }
}
