#pragma once

#include <optional>

#include "app/screens/DataTable.h"
#include "app/screens/SceneType.h"
#include "engine/Event.h"

// Scene switching through the transition scene, with the scene data the
// target's main screen reads until the transition ends.
class SceneController {
public:
    struct SceneData {
        SceneType sceneId = SceneType::None;
        SceneType prevSceneId = SceneType::None;
        OptionalTable data;
    };

    SceneController();
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    void Init() {}
    void SwitchScene(SceneType sceneId, OptionalTable data = std::nullopt);
    void ReloadScene(OptionalTable data = std::nullopt);
    SceneType CurrentScene() const { return currentScene; }
    SceneType PreviousScene() const { return previousScene; }
    const std::optional<SceneData>& Data() const { return sceneData; }
    void ClearData() { sceneData.reset(); }
    void DispatchSceneLoadingFinished(SceneType sceneType);
    void SceneTransitionFinished();
    // A transition scene was loaded and has not completed yet.
    bool IsSwitching() const { return switching_; }
    // Counts transition scenes asked for; a transition replaced by a newer one no longer matches.
    int Generation() const { return generation_; }

    engine::Event<SceneType> OnSceneLoadingStart;
    engine::Event<SceneType> OnSceneLoadingFinished;
    engine::Event<> OnSceneTransitionFinished;

private:
    void LoadTransitionScene();

    SceneType currentScene = SceneType::None;
    SceneType previousScene = SceneType::None;
    std::optional<SceneData> sceneData;
    bool switching_ = false;
    // The running transition's target has reported its first content.
    bool targetReported_ = false;
    int generation_ = 0;
    // A switch asked for while a reported transition ends; started when it completes.
    std::optional<std::pair<SceneType, OptionalTable>> queued_;
};
