/*
 * Turns a press of the back key into at most one action. OnBackPressed walks down a fixed order:
 * login and sign-up, the launch screen, the tour, alerts, running transitions, open items, then
 * the current screen and its sub-screens. The first step that applies ends the walk, so moving a
 * step changes what a press closes. When nothing is left to close, most screens offer to quit
 * through an alert, whose right button runs QuitAction.
 */
#include "app/root/AndroidBack.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/BackKeyPresence.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/NavigationController.h"
#include "app/screens/UIManager.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/ui/Input.h"
#include "platform/text/Text.h"

namespace {
// True means the item was found and its Back was called, so the caller must stop there.
bool Run(BackKeyItem item) {
    BackKeyPresence* presence = BackKeyPresence::Find(item);
    if (!presence) return false;
    presence->Back();
    return true;
}

// Without a data handler or user record this is false, so a tour is not assumed before the record
// is there.
bool InTour(GameManager* root) {
    return root->dataHandler && root->dataHandler->userDataModel && root->dataHandler->userDataModel->on_boarding == 0;
}
}  // namespace

void AndroidBack::Update() {
    GameManager* root = GameManager::GetInstance();
    if (!root || !root->IsGameLaunched() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    OnBackPressed();
}

void AndroidBack::OnBackPressed() {
    GameManager* root = GameManager::GetInstance();
    if (!root) return;
    if (Run(BackKeyItem::LoginScreen) || Run(BackKeyItem::SignUpScreen)) return;
    if (BackKeyPresence::IsOpen(BackKeyItem::LaunchScreen)) {
        QuitGame();
        return;
    }
    // Comes before the alerts, so an alert shown during the tour cannot be closed with the key
    // either.
    if (InTour(root) || BackKeyPresence::IsOpen(BackKeyItem::TradeTutorial)) return;
    UIManager* ui = UIManager::Instance();
    AlertViewController* alerts = ui ? ui->alertViewController.get() : nullptr;
    if (alerts && alerts->currentView) {
        // An alert that took the place of one answered in this frame was never seen: the press is spent.
        AlertView* shown = alerts->currentView.Get();
        if (shown->ShownThisFrame()) return;
        // An alert whose answer is the only way on is answered, not closed.
        const auto& model = shown->Model();
        if (model && model->backKeyAnswer) {
            if (*model->backKeyAnswer) shown->RightButtonAction();
            else shown->LeftButtonAction();
        } else {
            alerts->RemoveAlertWithoutCallBack();
        }
        return;
    }
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    // Alerts were handled above, so one shown over the loader can still be answered; the steps
    // below wait until nothing is running.
    if ((stack && stack->IsTransitionRunning()) || root->IsLoaderIsRunning() || BackKeyPresence::IsOpen(BackKeyItem::PackOpening))
        return;
    // The order is the priority: with the side menu and the big card view both present, one press
    // goes to the side menu alone.
    for (BackKeyItem item : {BackKeyItem::SideMenu, BackKeyItem::BigCardView, BackKeyItem::PurchaseSuccessPopUp,
                             BackKeyItem::ConsolidatedCardsView, BackKeyItem::ChangePasswordView,
                             BackKeyItem::DailyBonusData, BackKeyItem::ProfilePicSelection})
        if (Run(item)) return;

    const ScreenId screen = stack ? stack->GetCurrentScreenID() : ScreenId::None;
    const int subScreens = stack ? stack->GetSubviewCount() : 0;
    // Without a stack the screen is None and the press ends here. Inventory and Contest settle the
    // press themselves and never reach the sub-screen step below.
    switch (screen) {
        case ScreenId::Inventory:
            if (!Run(BackKeyItem::InventoryView)) QuitGame();
            return;
        case ScreenId::None: return;
        case ScreenId::Contest:
            if (Run(BackKeyItem::ContestRewards)) return;
            if (subScreens == 1 && Run(BackKeyItem::TopBarLeftButton)) return;
            QuitGame();
            return;
        default: break;
    }
    // A count above 0 implies that there is a stack, so the pointer needs no test of its own.
    if (screen != ScreenId::Home && subScreens > 0) {
        stack->GoToPreviousScreen();
        return;
    }
    if (engine::Object* popup = engine::Object::FindObjectByName(kStorePopUpName); popup && popup->ActiveInHierarchy()) {
        if (auto* presence = popup->GetComponent<BackKeyPresence>()) presence->Back();
        else engine::Destroy(popup);
        return;
    }
    if (screen == ScreenId::CardHunter && Run(BackKeyItem::CardHunter)) return;
    QuitGame();
}

// Returned by reference, so assigning to the result replaces the action for later quits.
std::function<void()>& AndroidBack::QuitAction() {
    static std::function<void()> action = [] { engine::Application::Quit(); };
    return action;
}

void AndroidBack::QuitGame() {
    UIManager* ui = UIManager::Instance();
    // With no way to show the confirmation the request is dropped; the app does not quit unasked.
    if (!ui || !ui->alertViewController) return;
    LocalizationManager& text = LocalizationManager::Instance();
    auto model = std::make_shared<AlertModel>();
    model->alertType = AlertType::Confirmation;
    model->title = text.GetText("QuitGame");
    model->description = text.GetText("QuitTheGame");
    model->buttonTitles = {platform::Text::ToUpper(text.GetText("Cancel")), platform::Text::ToUpper(text.GetText("Ok"))};
    model->buttonTapped = [](bool quit) {
        // The action is read when the button is tapped, so a replacement made while the alert is
        // open counts. An empty one makes the button do nothing.
        if (quit && QuitAction()) QuitAction()();
    };
    ui->alertViewController->CreateAlert(model);
}
