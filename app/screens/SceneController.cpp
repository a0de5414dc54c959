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
    if (switching_) {
        // Loading a second transition scene over the first would strand both loads.
        queued_ = std::make_pair(sceneId, std::move(data));
        return;
    }
    previousScene = currentScene;
    currentScene = sceneId;
    sceneData = SceneData{sceneId, previousScene, std::move(data)};
    OnSceneLoadingStart.Raise(sceneId);
    LoadTransitionScene();
}

void SceneController::LoadTransitionScene() {
    if (!engine::Engine::Current()) return;
    switching_ = true;
    engine::Engine::Current()->Scenes().LoadSceneAsync(static_cast<int>(SceneType::Transition),
                                                      engine::LoadSceneMode::Single);
}

void SceneController::ReloadScene(OptionalTable data) {
    if (data) {
        if (switching_) {
            queued_ = std::make_pair(currentScene, std::move(data));
            return;
        }
        sceneData = SceneData{currentScene, previousScene, std::move(data)};
        LoadTransitionScene();
        return;
    }
    if (!engine::Engine::Current()) return;
    engine::SceneManager& scenes = engine::Engine::Current()->Scenes();
    if (engine::Scene* active = scenes.GetActiveScene()) scenes.LoadScene(active->BuildIndex());
}

void SceneController::DispatchSceneLoadingFinished(SceneType sceneType) { OnSceneLoadingFinished.Raise(sceneType); }

void SceneController::SceneTransitionFinished() {
    switching_ = false;
    OnSceneTransitionFinished.Raise();
    if (queued_) {
        auto next = std::move(*queued_);
        queued_.reset();
        SwitchScene(next.first, std::move(next.second));
    }
}
