/*
 * Answers the top bar's questions and carries out its actions through one shared set of
 * replaceable functions. Each static method first tries the function set in Current(); when that
 * is empty it falls back to the running app, or to a neutral answer where there is no fallback.
 * The app's objects are looked up on every call and checked for null, so the questions can be
 * asked before the UI manager, scene controller or root object exists.
 */
#include "app/root/TopBarHooks.h"

#include "app/alerts/AlertModel.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/GameManager.h"
#include "app/screens/SceneController.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"

TopBarHooks& TopBarHooks::Current() {
    static TopBarHooks hooks;
    return hooks;
}

// Assigns over the shared object instead of replacing it, so references obtained from Current()
// stay valid while all scripted functions become empty.
void TopBarHooks::Reset() { Current() = TopBarHooks{}; }

ScreenId TopBarHooks::CurrentScreen() {
    if (Current().currentScreen) return Current().currentScreen();
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetCurrentScreenID() : ScreenId::None;
}

// Without a hook or a UI manager the answer is 0, the same as for an empty stack.
int TopBarHooks::SubViewCount() {
    if (Current().subViewCount) return Current().subViewCount();
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetSubViewCount() : 0;
}

void TopBarHooks::BackToPreviousScreen() {
    if (Current().backToPreviousScreen)
        Current().backToPreviousScreen();
    else if (UIManager* ui = UIManager::Instance())
        ui->BackToPreviousScreen();
}

void TopBarHooks::DismissAllSubviews() {
    if (Current().dismissAllSubviews)
        Current().dismissAllSubviews();
    else if (UIManager* ui = UIManager::Instance())
        ui->DismissAllSubviews();
}

void TopBarHooks::Confirm(const std::string& title, const std::string& text, std::vector<std::string> buttons,
                          std::function<void(bool)> tapped) {
    // A scripted confirm takes over the whole alert: it receives the buttons and the callback, and
    // no AlertModel is built.
    if (Current().confirm) {
        Current().confirm(title, text, std::move(buttons), std::move(tapped));
        return;
    }
    UIManager* ui = UIManager::Instance();
    // With nowhere to show the alert, tapped is dropped without being called, so callers must not
    // rely on getting an answer.
    if (!ui || !ui->alertViewController) return;
    AlertModel model;
    model.title = title;
    model.description = text;
    model.buttonTitles = std::move(buttons);
    model.buttonTapped = std::move(tapped);
    model.alertType = AlertType::Confirmation;
    ui->alertViewController->CreateAlert(model);
}

void TopBarHooks::SwitchScene(SceneType scene) {
    if (Current().switchScene)
        Current().switchScene(scene);
    else if (SceneController* controller = ShellRoot::Controller())
        controller->SwitchScene(scene);
}

SceneType TopBarHooks::CurrentSceneType() {
    if (Current().currentScene) return Current().currentScene();
    SceneController* controller = ShellRoot::Controller();
    return controller ? controller->CurrentScene() : SceneType::None;
}

bool TopBarHooks::HasTokenFile() {
    return Current().hasTokenFile ? Current().hasTokenFile() : API::TokenFiles::HasToken();
}

bool TopBarHooks::PackBattleTutorialRunning() {
    // The && keeps an empty function from being called, which would throw std::bad_function_call;
    // unset therefore reads as false.
    return Current().packBattleTutorialRunning && Current().packBattleTutorialRunning();
}

std::optional<int> TopBarHooks::TradeTab() {
    return Current().tradeTab ? Current().tradeTab() : std::nullopt;
}

void TopBarHooks::CardHunterBackEvent() {
    if (Current().cardHunterBackEvent) Current().cardHunterBackEvent();
}

// There are three outcomes: no value for no inventory screen, false for a hidden main panel and
// true for a shown one. Testing the optional itself only tells whether the screen exists, so
// callers must also read the value.
std::optional<bool> TopBarHooks::InventoryMainPanelActive() {
    return Current().inventoryMainPanelActive ? Current().inventoryMainPanelActive() : std::nullopt;
}

void TopBarHooks::InventoryBackToMainScreen() {
    if (Current().inventoryBackToMainScreen) Current().inventoryBackToMainScreen();
}

std::optional<TopBarHooks::ContestState> TopBarHooks::Contest() {
    return Current().contest ? Current().contest() : std::nullopt;
}

bool TopBarHooks::LeaderBoardScrollActive() {
    return Current().leaderBoardScrollActive && Current().leaderBoardScrollActive();
}

void TopBarHooks::ShowMainLeaderBoard() {
    if (Current().showMainLeaderBoard) Current().showMainLeaderBoard();
}

bool TopBarHooks::IsTeamUpdated() {
    if (Current().isTeamUpdated) return Current().isTeamUpdated();
    GameManager* root = GameManager::GetInstance();
    // No root object counts as a team that has not been updated.
    return root && root->isTeamUpdated;
}

void TopBarHooks::UnReserveContest(const std::string& seasonId) {
    if (Current().unReserveContest) {
        Current().unReserveContest(seasonId);
        return;
    }
    // The reply is not needed: the user is leaving the contest either way.
    API::APIHandler::FindOrCreate()->UnReserveContest(seasonId, false, nullptr);
}

void TopBarHooks::SendContestRankAnalytics() {
    if (Current().sendContestRankAnalytics)
        Current().sendContestRankAnalytics();
    else if (GameManager* root = GameManager::GetInstance())
        root->SendContestRankAnalytics();
}
