/*
 * Connects a feature scene to the shell. On start it looks up the main screen for the target in
 * the scene controller's data, has the UI manager create it and registers itself as the current
 * handler; later it passes the news of loaded content back to the controller, which lets the
 * transition go on to its end.
 */
#include "app/screens/SceneHandler.h"

#include "app/screens/BaseView.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneController.h"
#include "app/screens/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"

// Video, Launch, Transition, LoginScene and None fall to the default and get no screen.
std::optional<SceneHandler::MainScreen> SceneHandler::MainScreenOf(SceneType scene) {
    switch (scene) {
        case SceneType::HomeScene: return MainScreen{ScreenId::Home, "HomePanel"};
        case SceneType::ProfileScene: return MainScreen{ScreenId::Profile, "ProfilePanel"};
        case SceneType::AlbumScene: return MainScreen{ScreenId::Album, "AlbumPanel"};
        case SceneType::SocialScene: return MainScreen{ScreenId::Social, "SocialPanel"};
        case SceneType::StoreScene: return MainScreen{ScreenId::Store, "StorePanel"};
        case SceneType::TradeScene: return MainScreen{ScreenId::Trade, "TradeViewPanel"};
        case SceneType::ContestScene: return MainScreen{ScreenId::Contest, "MultiContestPanel"};
        case SceneType::PackwarScene: return MainScreen{ScreenId::Packwars, "PackWarViewPanel"};
        case SceneType::InventoryScene: return MainScreen{ScreenId::Inventory, "InventoryPanel"};
        case SceneType::InboxScene: return MainScreen{ScreenId::Inbox, "InboxPanel"};
        case SceneType::CardHunterScene: return MainScreen{ScreenId::CardHunter, "cardHunterView"};
        case SceneType::SettingsScene: return MainScreen{ScreenId::Settings, "SettingsPanel"};
        default: return std::nullopt;
    }
}

void SceneHandler::Start() {
    SceneController* controller = ShellRoot::Controller();
    UIManager* ui = UIManager::Instance();
    if (controller && controller->Data() && ui) {
        if (auto screen = MainScreenOf(controller->Data()->sceneId)) {
            // A main screen of another scene that names the same screen would make this one
            // look like a repeat and never load.
            if (NavigationController* stack = ui->UINatigationController()) {
                // When the Home scene is reloaded, the stack still names Home although its view is
                // gone or belongs to the old scene, so the entry is cleared. A view already in
                // this scene keeps its entry.
                BaseView* shown = stack->CurrentView();
                bool ownScene = shown && shown->GetObject()->GetScene() == GetObject()->GetScene();
                if (stack->GetCurrentScreenID() == screen->screenId && !ownScene) stack->mainScreenStack.clear();
            }
            ui->CreateScreen(std::string(kViewsFolder) + screen->name, screen->screenId, std::nullopt, mainCanvas.Get(),
                             topPanel.Get(), nullptr);
        }
    }
    // Outside the condition, so scenes without a main screen register as well.
    ShellRoot::Current().sceneHandler = this;
}

void SceneHandler::OnSceneLoaded() {
    SceneController* controller = ShellRoot::Controller();
    // With no listener nothing is dispatched, so the controller does not count the target as
    // reported and a later switch replaces the transition instead of waiting.
    if (!controller || !controller->Data() || controller->OnSceneLoadingFinished.Empty()) return;
    controller->DispatchSceneLoadingFinished(controller->Data()->sceneId);
}
