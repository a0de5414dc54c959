#pragma once

#include <functional>
#include <string>

#include "app/screens/SceneType.h"

namespace engine {
class Object;
class SceneManager;
}  // namespace engine

// The containers every scene builder lays out.
struct SceneRoots {
    engine::Object* canvas = nullptr;      // "Canvas"
    engine::Object* mainCanvas = nullptr;  // "Canvas/MainCanvas": the main screen's container
    engine::Object* topCanvas = nullptr;   // "Canvas/TopCanvas": alerts, popups, overlays, spinner
};

// The builders of the sixteen scenes. Features add what their scenes hold with
// AddContent (by name, so adding again replaces); the shell lays out the canvases,
// the scene handler, the intro scene's UI manager and the transition scene.
class ShellScenes {
public:
    using Content = std::function<void(SceneType, const SceneRoots&)>;

    static void Register(engine::SceneManager& scenes);
    static void AddContent(SceneType scene, const std::string& name, Content content);
    static void RemoveContent(SceneType scene, const std::string& name);
    static void Build(SceneType scene);
};
