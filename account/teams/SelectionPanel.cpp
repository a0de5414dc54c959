/*
 * Takes the team choice from the first tap to the saved record. SetData hooks up the top bar and
 * fills the list, OnSelectCell moves the tick, stores the team and lights Next, and a press on
 * Next leads through TopBarButtonAction to Save. Save starts a guest session first if there is no
 * token, then SaveForSession sends the form and OnSaved opens the home scene. saving_ and the
 * spinner start together in Save and end together on success and on failure.
 */
#include "account/teams/SelectionPanel.h"

#include <optional>
#include <string>
#include <utility>

#include "account/signin/AccountSource.h"
#include "account/signin/GuestSession.h"
#include "account/teams/SelectedItem.h"
#include "account/teams/SelectionPanelTableView.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/account/UserDetailsForm.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

void SelectionPanel::SetData(TopPanel* bar) {
    gameManager = RootAccess::Held();
    topPanel = bar;
    AnalyticsManager::FirePage("TEAM_SELECTION");
    AnalyticsManager::FireActivity("teamSelection");

    if (bar) {
        engine::Ref<SelectionPanel> self(this);
        // Kept in barSub_ so that OnSaved can end it before the scene changes.
        barSub_ = bar->buttonPressed.Add([self](bool isRightPressed) {
            if (self) self->TopBarButtonAction(isRightPressed);
        });
        if (engine::Button* left = bar->leftButton.Get()) left->interactable = false;
        if (engine::Image* image = bar->leftButtonImage.Get()) image->SetEnabled(false);
    }
    if (engine::Text* heading = headingText.Get())
        heading->text = platform::Text::ToUpper(LocalizationManager::Instance().GetText("ChooseYourFavTeam"));
    // Comes after topPanel is set, because the list copies that field from this panel and hands it
    // to its rows.
    if (SelectionPanelTableView* list = tableView.Get()) list->SetData(this, GetObject()->Parent());
}

// Clears the tick of every row under the content, not just the last one chosen, so no record of
// the ticked row is needed. A row filled later gets its tick from CanSelectCell.
void SelectionPanel::DisablePrevItem() {
    engine::RectTransform* parent = content.Get();
    if (!parent) return;
    engine::Object* o = parent->GetObject();
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (auto* item = o->GetChild(i)->GetComponent<SelectedItem>()) item->UnselectItem();
}

void SelectionPanel::OnSelectCell(TableViewCell* selectedCell, const Card*, bool) {
    auto* item = dynamic_cast<SelectedItem*>(selectedCell);
    if (!item) return;
    // Has to come before the new tick is set, since the tapped row is among those cleared.
    DisablePrevItem();
    if (engine::Object* tick = item->checkMark.Get()) tick->SetActive(true);
    SetNewItem(item, item->teamModel);
    ShowNext();
}

// False for the team already chosen, which SelectedItem::SetData turns into a tick. Teams are
// compared by full name without regard to case, not by id. Before the first choice any team row
// gives true, and a cell of another type gives false.
bool SelectionPanel::CanSelectCell(TableViewCell* selectedCell) {
    auto* item = dynamic_cast<SelectedItem*>(selectedCell);
    if (!item) return false;
    return selectedString.empty() ||
           platform::Text::ToUpper(selectedString) != platform::Text::ToUpper(item->teamModel.FullTeamName());
}

void SelectionPanel::SetNewItem(SelectedItem*, TeamDetailsModel team) {
    selectedTeamDetailsModel = std::move(team);
    // Read from the member, because team has just been moved from.
    selectedString = selectedTeamDetailsModel.FullTeamName();
    str_SelectedPlayerName = selectedString;
    if (canTutorialEnable) {
        // Cleared before the prefab and the bar are checked, so the hint gets one chance: if
        // either is missing at the first choice, it does not appear at a later one.
        canTutorialEnable = false;
        TopPanel* bar = topPanel.Get();
        if (tutorialObject && bar)
            if (engine::Object* copy = engine::Instantiate(tutorialObject, bar->GetObject())) copy->SetAsLastSibling();
    }
    // Written at each choice, not when the save succeeds, so the stored name can be one the server
    // has not received.
    platform::PlayerPrefs::SetString(kSelectedTeamKey, selectedString);
    platform::PlayerPrefs::Save();
}

// Runs at each choice and sets the same values again, which changes nothing after the first.
// Without a top bar there is no Next to light.
void SelectionPanel::ShowNext() {
    TopPanel* bar = topPanel.Get();
    if (!bar) return;
    bar->SetImage(ButtonSide::Right, TopBarImages::BackGlow, 0);
    if (engine::Object* glow = bar->go_RighButtonGlow.Get()) glow->SetActive(true);
    if (engine::Button* right = bar->rightButton.Get()) right->interactable = true;
    if (engine::Image* image = bar->rightButtonImage.Get()) {
        image->color = engine::Color::White();
        if (auto* animation = image->GetObject()->GetComponent<engine::Animator>()) animation->SetEnabled(true);
    }
}

void SelectionPanel::TopBarButtonAction(bool isRightPressed) {
    // The left button is disabled; Next acts once a team is chosen, once per save.
    if (!isRightPressed || str_SelectedPlayerName.empty() || saving_) return;
    Save();
}

void SelectionPanel::Save() {
    // Set before anything is sent. SaveForSession can fail at once and reset it, and setting it
    // afterwards would leave Next blocked for good.
    saving_ = true;
    TopPanel* bar = topPanel.Get();
    // The spinner goes on the parent of the top bar, or on the panel's own parent when there is no
    // bar.
    spinner_ = SpinnerHold::Take(bar ? bar->GetObject()->Parent() : GetObject()->Parent());
    if (API::TokenFiles::HasToken()) {
        SaveForSession();
        return;
    }
    // The guest login of the landing failed: there is no session to save with yet.
    engine::Ref<SelectionPanel> self(this);
    GuestSession::Start([self](bool ok) {
        if (!self) return;
        if (ok) {
            self->SaveForSession();
            return;
        }
        self->StopSpinner();
        self->saving_ = false;
        self->ShowNoSessionAlert();
    });
}

void SelectionPanel::SaveForSession() {
    std::optional<API::TokenModel> token = API::TokenFiles::ReadToken();
    SharedRoot* root = RootAccess::Of(gameManager);
    API::APIHandler* api = root ? root->apiHandler.Get() : nullptr;
    // Reading the token can fail even after HasToken or the guest login reported success. That
    // ends like a missing session: the wait is over, the alert shows and Next works again.
    if (!token || !api) {
        StopSpinner();
        saving_ = false;
        ShowNoSessionAlert();
        return;
    }
    // Stays null when there is no data handler or no user data yet. Otherwise it points into the
    // data handler's own record, so it is used here and not captured by the callback.
    const UserDetailsResponseModel* record =
        root->dataHandler && root->dataHandler->userDataModel ? &*root->dataHandler->userDataModel : nullptr;
    const UserDetailsForm form = UserDetailsForm::FavouriteTeam(
        selectedTeamDetailsModel.FullTeamName(), selectedTeamDetailsModel.id, AccountSource::Of(*token, record));
    engine::Ref<SelectionPanel> self(this);
    // Serves both requests below. If the panel is gone when the answer comes, nothing happens, not
    // even the scene change.
    auto answered = [self](bool ok) {
        if (self) self->spinner_.Release();
        if (self) self->OnSaved(ok);
    };
    // A guest's details are created by this save; an account's are updated.
    if (token->guestId.empty())
        api->UpdateUserDetails(form.Fields(), "", "", "", answered);
    else
        api->AddUserDetails(form.Fields(), "", "", "", answered);
}

void SelectionPanel::OnSaved(bool ok) {
    saving_ = false;
    // After a refusal the picker keeps its choice and Next stays live for another try.
    if (!ok) return;
    // saving_ is already false here, so a press on Next during the scene change would start a
    // second save if the subscription were still on.
    barSub_.Reset();
    if (SharedRoot* root = RootAccess::Of(gameManager))
        if (root->sceneController) root->sceneController->SwitchScene(SceneType::HomeScene);
}

void SelectionPanel::ShowNoSessionAlert() {
    UIManager* ui = UIManager::Instance();
    // Without the alert controller the failure stays silent, but both callers have already ended
    // the wait.
    if (!ui || !ui->alertViewController) return;
    LocalizationManager& text = LocalizationManager::Instance();
    ui->alertViewController->CreateAlert(text.GetText("Warning"), text.GetText("GuestLoginFailed"),
                                         AlertType::Information, {}, nullptr);
}

void SelectionPanel::StopSpinner() { spinner_.Release(); }
