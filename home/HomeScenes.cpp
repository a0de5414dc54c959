#include "home/HomeScenes.h"

#include "app/screens/SceneHandler.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellScenes.h"
#include "app/screens/TopPanel.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {
constexpr const char* kTopPanelPrefab = "Prefabs/Home/TopPanel";

SceneHandler* HandlerOf(const SceneRoots& roots) {
    engine::Scene* scene = roots.canvas ? roots.canvas->GetScene() : nullptr;
    if (!scene) return nullptr;
    for (engine::Object* o : scene->GetRootObjects())
        if (auto* handler = o->GetComponent<SceneHandler>()) return handler;
    return nullptr;
}

// The bar (with its side menu) leads the top canvas: above the main screen,
// beneath the alerts, popups and tour added after it.
void AddTopPanel(SceneType, const SceneRoots& roots) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kTopPanelPrefab) : nullptr;
    engine::Object* barObject = prefab ? engine::Instantiate(prefab, roots.topCanvas) : nullptr;
    if (!barObject) return;
    barObject->SetName("TopPanel");
    barObject->SetAsFirstSibling();
    if (SceneHandler* handler = HandlerOf(roots)) handler->topPanel = barObject->GetComponent<TopPanel>();
}
}  // namespace

void RegisterHomeScenes() {
    for (int i = 0; i < kSceneTypeCount; ++i) {
        const auto scene = static_cast<SceneType>(i);
        // The login scene carries its own screens, and its team step drives the bar too.
        if (SceneHandler::MainScreenOf(scene) || scene == SceneType::LoginScene)
            ShellScenes::AddContent(scene, "TopPanel", AddTopPanel);
    }
}
