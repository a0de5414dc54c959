/*
 * Gives the contest screens one place to reach the running app: sounds and texts go through
 * tradesession, user data through the app's roots, and popups and alerts to the current screen. In
 * UserCoins, SpendLocalCoins, OpenPopup and Alert a missing root, engine or screen manager yields
 * 0, null or no effect.
 */
#include "contest/ContestFlow.h"

#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "net/APIHandler.h"
#include "app/util/Extensions.h"
#include "platform/text/Text.h"
#include "trade/TradeSession.h"

namespace contestflow {

void PlaySound(ESoundEffect effect) { tradesession::PlaySound(effect); }
std::string Text(const std::string& key) { return tradesession::Text(key); }
std::string Upper(const std::string& key) { return tradesession::Upper(key); }

bool IsRegisteredUser() { return ShellRoot::IsRegisteredUser(); }
bool IsUserVIPEnabled() { return ShellRoot::IsVIPEnabled(); }

int64_t UserCoins() {
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return 0;
    return root->dataHandler->userDataModel->score.coins;
}

void SpendLocalCoins(int64_t coins) {
    SharedRoot* root = RootAccess::Root();
    // A price of 0 or less is refused, because the sign is turned below: 250 becomes -250, while
    // -250 would add coins.
    if (!root || !root->dataHandler || coins <= 0) return;
    root->dataHandler->AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-coins), false);
}

engine::Object* PopupParent() { return tradesession::SpinnerParent(); }

engine::Object* OpenPopup(const std::string& prefab) {
    engine::Engine* eng = engine::Engine::Current();
    auto found = eng ? eng->GetResources().Load<engine::Prefab>(prefab) : nullptr;
    engine::Object* parent = PopupParent();
    if (!found || !parent) return nullptr;
    engine::Object* popup = engine::Instantiate(found, parent);
    // The last sibling is drawn over the others under that parent.
    if (popup) popup->SetAsLastSibling();
    return popup;
}

void Alert(const std::string& title, const std::string& text, AlertType type, std::vector<std::string> buttons,
           std::function<void(bool)> tapped, const std::string& path) {
    UIManager* ui = UIManager::Instance();
    // With no screen manager no alert appears and tapped never runs.
    if (!ui || !ui->alertViewController) return;
    AlertModel model;
    model.title = title;
    model.description = text;
    model.alertType = type;
    // buttons was passed by value, so the caller's titles keep their case.
    for (auto& b : buttons) b = platform::Text::ToUpper(b);
    model.buttonTitles = std::move(buttons);
    // An information alert with no titles gets a single Ok; other types keep an empty list.
    if (model.buttonTitles.empty() && type == AlertType::Information) model.buttonTitles = {Upper("Ok")};
    model.buttonTapped = std::move(tapped);
    model.path = path;
    ui->alertViewController->CreateAlert(model);
}

void GuestAlert() {
    ShellRoot::CreateOnboardingAlert(Upper("Warning"), StringExtensions::EndSentence(Upper("OnlyRegisteredUsers")), false);
}

API::APIHandler* Client() { return API::APIHandler::FindOrCreate(); }

}  // namespace contestflow
