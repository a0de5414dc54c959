#pragma once

#include <optional>
#include <string>

#include "app/screens/SceneType.h"
#include "app/screens/ScreenId.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

class ITopPanel;

// In every feature scene: builds the scene's main screen when the scene starts,
// and tells the transition when that screen's first content is shown.
class SceneHandler : public engine::Behaviour {
public:
    static constexpr const char* kViewsFolder = "Prefabs/Views/";

    struct MainScreen {
        ScreenId screenId;
        const char* name;
    };
    // The main screen of a scene, or nothing for scenes that carry their screens.
    static std::optional<MainScreen> MainScreenOf(SceneType scene);

    engine::Ref<engine::Object> mainCanvas;
    engine::Ref<engine::Object> topCanvas;
    engine::Ref<ITopPanel> topPanel;

    void Start() override;
    void OnSceneLoaded();
};
