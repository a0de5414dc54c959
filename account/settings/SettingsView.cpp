/*
 * Drives the settings screen, from filling in its entries to signing the user out after an account
 * is deleted or deactivated. The view copies the held user record and shows or hides account
 * entries by its source, while the list paints the two switches and routes taps by entry index.
 * Panels open either through the UI manager or over the top bar, so the list has to find that bar
 * in Start before taps can open anything. Deletion and deactivation pass through a confirmation
 * into one shared request, whose success ends in LogoutUser. Replies and dialogue answers arrive
 * later, so their callbacks hold handles and test them before touching the screen.
 */
#include "account/settings/SettingsView.h"

#include <string>

#include "account/settings/SettingsPages.h"
#include "account/signin/LaunchScreen.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/SceneType.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/Extensions.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

namespace {

// Stored as 1 for on and 0 for off. Changing one of these strings would lose the choice already
// saved on a device.
constexpr const char* kSoundKey = "Sound";
constexpr const char* kMusicKey = "Music";
constexpr const char* kNotificationsKey = "Notifications";

std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

void PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

// Null while there is no UI manager or it holds no alert controller, so callers test the result.
AlertViewController* Alerts() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->alertViewController.get() : nullptr;
}

// The callback's bool is read as "the second button was chosen", so labels go in the order refuse,
// accept. Without an alert controller nothing is shown and the action never runs, which means an
// unconfirmed step is not carried out.
void Confirm(const std::string& title, const std::string& text, std::vector<std::string> buttons,
             std::function<void(bool)> action) {
    if (AlertViewController* alerts = Alerts())
        alerts->CreateAlert(title, text, AlertType::Confirmation, std::move(buttons), std::move(action));
}

void SwitchTo(SceneType scene) {
    if (SharedRoot* root = RootAccess::Root(); root && root->sceneController)
        root->sceneController->SwitchScene(scene);
}

}  // namespace

void SettingsView::Start() {
    VeltraBase::Start();
    AnalyticsManager::FirePage("SETTINGS");
    if (auto* bar = engine::Object::FindObjectOfType<TopPanel>(true))
        if (engine::Object* scroll = bar->go_TextScroll.Get()) scroll->SetActive(false);
    SharedRoot* root = RootAccess::Root();
    if (root && root->dataHandler && root->dataHandler->userDataModel) userdetails = *root->dataHandler->userDataModel;
    // Without a held record the source is empty: the sign-up entry is hidden and the
    // change-password entry stays visible. A "Guest" source shows both, and OnTapAction then turns
    // the guest away from changing the password.
    const std::string source = userdetails ? userdetails->source : "";
    if (SettingsTableView* list = settingsTableView.Get()) {
        if (engine::Object* signUp = list->guestUser.Get()) signUp->SetActive(source == "Guest");
        if (engine::Object* change = list->changePasswordObject.Get()) change->SetActive(source != "Social");
    }
    // The view's own scene handler comes first; the shell's is the fallback, so that the scene is
    // still reported as loaded.
    SceneHandler* handler = GetSceneHandler() ? GetSceneHandler() : ShellRoot::GetSceneHandler();
    if (handler) handler->OnSceneLoaded();
    AnalyticsManager::FireActivity("Settings");
}

// Hides the list while a sub view covers it; OnRemoveLastSubView brings it back once the last one
// has closed.
void SettingsView::OnAddSubView() {
    if (SettingsTableView* list = settingsTableView.Get()) list->GetObject()->SetActive(false);
}

void SettingsView::OnRemoveLastSubView() {
    if (SettingsTableView* list = settingsTableView.Get()) list->GetObject()->SetActive(true);
}

void SettingsTableView::Start() {
    // Kept for OnTapAction, OpenOnTopBar and StartSpinner, which do nothing useful without it.
    topPanel = engine::Object::FindObjectOfType<TopPanel>(true);
    if (engine::Text* version = versionText.Get())
        version->text = Localized("version") + " " + platform::Device::Info().appVersion;
    Initialize();
}

void SettingsTableView::Initialize() {
    // With no stored value the default of 1 applies, so sound starts as on. The push switch asks
    // the notification manager instead of the stored key, and shows off when there is no manager.
    ShowSwitch(sound_toggles, platform::PlayerPrefs::GetInt(kSoundKey, 1) == 1);
    NotificationManager* push = NotificationManager::Instance();
    ShowSwitch(notification_toggles, push && push->IsNotificationEnabled());
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->apiHandler) return;
    engine::Ref<SettingsTableView> self(this);
    // Fetched ahead of time so that the refer page can open at once. Until a good reply arrives,
    // or if it fails, the bonus stays empty and the minimum purchase stays 0.
    root->apiHandler->GetReferralSettings([self](bool ok, const ReferralBonus& bonus, double minPurchase) {
        if (!self || !ok) return;
        self->referralBonus = bonus;
        self->referralMinPurchase = minPurchase;
    });
}

// Paints both halves from one state. With on = true, halves[1] is checked with left_onSprite and a
// white label, while halves[0] is unchecked with right_offSprite and a blueColor label; with on =
// false the roles swap. Fewer than two halves leaves the switch untouched.
void SettingsTableView::ShowSwitch(const std::vector<engine::Ref<engine::Toggle>>& halves, bool on) {
    if (halves.size() < 2) return;
    engine::Toggle* off = halves[0].Get();
    engine::Toggle* onHalf = halves[1].Get();
    auto look = [this](engine::Toggle* half, const std::shared_ptr<const engine::Sprite>& sprite, bool chosen) {
        if (!half) return;
        // Setting the state without notifying keeps this repaint from calling the toggle handlers
        // again, which would store the value and send analytics a second time.
        half->SetIsOnWithoutNotify(chosen);
        if (auto* face = dynamic_cast<engine::Image*>(half->targetGraphic.Get()); face && sprite)
            face->sprite = std::const_pointer_cast<engine::Sprite>(sprite);
        if (auto* label = half->GetObject()->GetComponentInChildren<engine::Text>(true))
            label->color = chosen ? engine::Color::White() : blueColor;
    };
    look(onHalf, on ? left_onSprite : left_offSprite, on);
    look(off, on ? right_offSprite : right_onSprite, !on);
}

// Reads the "on" halves, so it has to run after ShowSwitch has settled them. A missing half is
// reported as off.
void SettingsTableView::FireSettings() {
    const bool push = notification_toggles.size() > 1 && notification_toggles[1] && notification_toggles[1]->IsOn();
    const bool sound = sound_toggles.size() > 1 && sound_toggles[1] && sound_toggles[1]->IsOn();
    AnalyticsManager::FireUserSettingsInfo(push, sound);
}

void SettingsTableView::OnSoundToggleAction(engine::Toggle* toggle) {
    PlayTap();
    // Only a half that is now on counts as a choice; a call for the half being switched off ends
    // here. For example, choosing sound_toggles[0] gives on = false, stores 0 and repaints the
    // switch as off.
    if (!toggle || !toggle->IsOn() || sound_toggles.size() < 2) return;
    const bool on = sound_toggles[1].Get() == toggle;
    platform::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
    platform::PlayerPrefs::Save();
    ShowSwitch(sound_toggles, on);
    FireSettings();
}

// Follows the same steps as the sound switch, but also tells the notification manager. The device
// is registered for push only when switching on; switching off just clears the enabled state.
void SettingsTableView::OnNotificationToggleAction(engine::Toggle* toggle) {
    PlayTap();
    if (!toggle || !toggle->IsOn() || notification_toggles.size() < 2) return;
    const bool on = notification_toggles[1].Get() == toggle;
    platform::PlayerPrefs::SetInt(kNotificationsKey, on ? 1 : 0);
    if (NotificationManager* push = NotificationManager::Instance()) {
        push->SetIsNotificationEnabled(on);
        if (on) push->RegisterDeviceForPushNotifications();
    }
    platform::PlayerPrefs::Save();
    ShowSwitch(notification_toggles, on);
    FireSettings();
}

// Returns the new panel, or null when the engine, the top bar or the prefab is missing, so callers
// check before using it.
engine::Object* SettingsTableView::OpenOnTopBar(const char* path) {
    engine::Engine* eng = engine::Engine::Current();
    TopPanel* bar = topPanel.Get();
    auto prefab = eng && bar ? eng->GetResources().Load<engine::Prefab>(path) : nullptr;
    if (!prefab) return nullptr;
    // Over the whole screen: the bar's own rectangle is only the strip at the top.
    engine::Object* holder = bar->GetObject()->Parent() ? bar->GetObject()->Parent() : bar->GetObject();
    return engine::Instantiate(*prefab, holder);
}

// The index selects the entry. 2 and values outside 0 to 14 have no case and do nothing beyond the
// tap sound.
void SettingsTableView::OnTapAction(int index) {
    PlayTap();
    if (!topPanel) return;
    // Shows the onboarding alert to an unregistered user and returns false. Entries call it before
    // reporting their page, so a refused tap is not counted as a page view.
    auto registeredOnly = [] {
        if (ShellRoot::IsRegisteredUser()) return true;
        ShellRoot::CreateOnboardingAlert(platform::Text::ToUpper(Localized("Warning")),
                                         StringExtensions::EndSentence(platform::Text::ToUpper(Localized("OnlyRegisteredUsers"))),
                                         false);
        return false;
    };
    // Gives null without a UI manager; the refer entry depends on that check before it looks for
    // its component.
    auto subScreen = [](const char* path) {
        if (UIManager* ui = UIManager::Instance()) return ui->CreateSubScreen(path, 2, std::nullopt, false);
        return static_cast<engine::Object*>(nullptr);
    };
    switch (index) {
        case 0:
            AnalyticsManager::FirePage("TUTORIAL");
            PlayTap();
            subScreen("Prefabs/Settings/TutorialScrollPanel");
            break;
        case 1:
            AnalyticsManager::FirePage("CONTACT/SUPPORT");
            PlayTap();
            subScreen("Prefabs/Settings/ContactSupportPanel");
            break;
        case 3:
            if (!registeredOnly()) break;
            AnalyticsManager::FirePage("CHANGE_PASSWORD");
            PlayTap();
            OpenOnTopBar("Prefabs/Settings/ChangePasswordPanel");
            break;
        case 4:
            if (!registeredOnly()) break;
            AnalyticsManager::FirePage("BLOCKED_USERS");
            PlayTap();
            subScreen("Prefabs/Settings/BlockedUserPanel");
            break;
        case 5:
            AnalyticsManager::FireActivity("Refer");
            PlayTap();
            // Passes on whatever Initialize has received so far, which may still be an empty bonus
            // and 0.
            if (engine::Object* page = subScreen(ReferFriendView::kPrefab))
                if (auto* refer = page->GetComponent<ReferFriendView>()) refer->SetView(referralBonus, referralMinPurchase);
            break;
        case 6: ShowLogoutConfirmation(); break;
        case 7:
            // The guest's button is disabled before the logout and scene change start, so another
            // tap on it cannot begin them twice.
            if (engine::Object* entry = guestUser.Get())
                if (auto* button = entry->GetComponentInChildren<engine::Button>(true)) button->interactable = false;
            if (UIManager* ui = UIManager::Instance()) ui->LogoutAction();
            SwitchTo(SceneType::LoginScene);
            break;
        case 8:
            AnalyticsManager::FireAnalyticsEvent("RedeemCode");
            PlayTap();
            OpenOnTopBar("Prefabs/Settings/PromoCodePanel");
            break;
        case 9:
            PlayTap();
            subScreen("Prefabs/Settings/TOSViewPanel");
            break;
        case 10:
            PlayTap();
            OpenOnTopBar("Prefabs/Settings/SelectLanguagePanel");
            break;
        case 11:
            PlayTap();
            OpenDeleteDialogue();
            break;
        case 12:
            PlayTap();
            subScreen("Prefabs/Settings/TOAViewPanel");
            break;
        case 13:
            PlayTap();
            subScreen("Prefabs/Settings/DeactivationInfoViewPanel");
            break;
        case 14:
            PlayTap();
            ShowDeactivateConfirmation();
            break;
        default: break;
    }
}

void SettingsTableView::ShowLogoutConfirmation() {
    // Captures nothing from the list, so a YES still logs out if this screen has gone in the
    // meantime.
    Confirm("Logout", "Are you sure you would like to logout?", {"NO", "YES"}, [](bool yes) {
        if (!yes) return;
        if (SharedRoot* root = RootAccess::Root()) root->Logout();
    });
}

void SettingsTableView::OpenDeleteDialogue() {
    engine::Object* box = OpenOnTopBar(kDeleteDialogue);
    auto* dialogue = box ? box->GetComponent<DeleteUserAccountDialogue>() : nullptr;
    if (!dialogue) return;
    engine::Ref<SettingsTableView> self(this);
    // The dialogue hands over its own object, which travels through the confirmation to
    // SendRemoval so that it can be destroyed once the account is deleted.
    dialogue->OnProceed.Add([self](engine::Object* dialogueBox) {
        if (self) self->DeleteAccountProceed(dialogueBox);
    });
}

void SettingsTableView::DeleteAccountProceed(engine::Object* dialogueBox) {
    engine::Ref<SettingsTableView> self(this);
    // Held as a handle because the dialogue may be closed before the confirmation is answered.
    // Choosing Cancel sends nothing and leaves the dialogue open.
    engine::Ref<engine::Object> box(dialogueBox);
    Confirm("Delete Account ?",
            "We have got your account deletion request.Your account will be deactivated to initiate the deletion "
            "process.",
            {"Cancel", "Delete"}, [self, box](bool remove) {
                if (self && remove) self->SendRemoval(Removal::Delete, box.Get());
            });
}

void SettingsTableView::ShowDeactivateConfirmation() {
    engine::Ref<SettingsTableView> self(this);
    Confirm("Deactivate Account ?",
            "This action will temporarily deactivate your account and you'll not be able to use any services unless "
            "reactivated",
            {"Cancel", "Proceed"}, [self](bool proceed) {
                if (self && proceed) self->SendRemoval(Removal::Deactivate, nullptr);
            });
}

// Sends the deletion or deactivation request and handles both replies in one callback. dialogueBox
// may be null, as it is for deactivation.
void SettingsTableView::SendRemoval(Removal kind, engine::Object* dialogueBox) {
    SharedRoot* root = RootAccess::Root();
    // One request per confirmation: a second answer while it is out sends nothing.
    if (!root || !root->apiHandler || removalInFlight_) return;
    // Set before the request goes out: a reply delivered at once would otherwise clear the flag
    // first and leave it stuck on, blocking later requests.
    removalInFlight_ = true;
    StartSpinner();
    engine::Ref<SettingsTableView> self(this);
    engine::Ref<engine::Object> box(dialogueBox);
    auto done = [self, kind, box](bool ok, const UserAccountDeleteDeactivateModel&, bool timedOut) {
        // The flag and the spinner are reset before the outcome is looked at, so a retry from the
        // failure alerts is not blocked.
        if (SettingsTableView* list = self.Get()) {
            list->removalInFlight_ = false;
            list->StopSpinner();
        }
        // The account is gone on the server: the session goes too, whatever screen is left.
        if (ok && !timedOut) {
            if (engine::Object* dialogue = box.Get()) engine::Destroy(dialogue);
            LogoutUser(kind == Removal::Deactivate);
            return;
        }
        // From here on there is only a message to show, which is pointless once the screen has
        // gone.
        if (!self) return;
        // RELOAD does not resend the request. It returns to the first step of the same flow, so
        // the user has to confirm again.
        if (timedOut) {
            if (AlertViewController* alerts = Alerts())
                alerts->CreateAlert("INFORMATION",
                                    "CONNECTION ERROR HAS OCCURRED. PLEASE CHECK YOUR NETWORK CONNECTIVITY AND TRY AGAIN",
                                    AlertType::Confirmation, {"RETURN HOME", "RELOAD"}, [self, kind](bool reload) {
                                        if (!reload) SwitchTo(SceneType::HomeScene);
                                        else if (self && kind == Removal::Delete) self->OpenDeleteDialogue();
                                        else if (self) self->ShowDeactivateConfirmation();
                                    });
            return;
        }
        if (AlertViewController* alerts = Alerts())
            alerts->CreateAlert("Account Deactivation", "There was a problem de-activating, please try again later",
                                AlertType::Information, {"OK"}, nullptr);
    };
    if (kind == Removal::Delete) root->apiHandler->DeleteUserDetails(done);
    else root->apiHandler->DeactivateUserAccount(done);
}

// Static, because it must work after the list has been destroyed. Deletion wipes the preferences;
// deactivation keeps them and adds a flag under the launch screen's key.
void SettingsTableView::LogoutUser(bool isDeactivating) {
    // Has to come first, since a later wipe would also remove the sound and music defaults written
    // below.
    if (!isDeactivating) platform::PlayerPrefs::DeleteAll();
    SharedRoot* root = RootAccess::Root();
    if (root && root->dataHandler) root->dataHandler->ClearData();
    if (NotificationManager* push = NotificationManager::Instance()) push->OnLogout();
    if (isDeactivating) platform::PlayerPrefs::SetInt(LaunchScreen::kAccountDeactivatedKey, 1);
    API::TokenFiles::DeleteLinkToken();
    if (root) root->Logout();
    // Fills in only what is absent. After a deletion both keys were wiped and become 1, while a
    // sound value of 0 that survived a deactivation stays 0.
    for (const char* key : {kSoundKey, kMusicKey})
        if (!platform::PlayerPrefs::HasKey(key)) platform::PlayerPrefs::SetInt(key, 1);
    platform::PlayerPrefs::Save();
}

// Holds the spinner over the bar's parent, or over the bar itself if it has none. Without a bar no
// spinner appears, but the request still goes out.
void SettingsTableView::StartSpinner() {
    TopPanel* bar = topPanel.Get();
    if (bar) spinner_ = SpinnerHold::Take(bar->GetObject()->Parent() ? bar->GetObject()->Parent() : bar->GetObject());
}

void SettingsTableView::StopSpinner() { spinner_.Release(); }

void DeleteUserAccountDialogue::Start() {
    engine::Ref<DeleteUserAccountDialogue> self(this);
    if (engine::Toggle* box = CheckBox.Get())
        box->onValueChanged.Add([self](bool) {
            if (self) self->OnCheckBoxChanged();
        });
    // The listener reports only later changes, so this call sets the button's first state to match
    // the check box.
    OnCheckBoxChanged();
}

// A missing check box counts as unchecked. The button is then disabled and its label drawn at
// alpha 0.5 instead of 1.
void DeleteUserAccountDialogue::OnCheckBoxChanged() {
    const bool on = CheckBox && CheckBox->IsOn();
    if (engine::Button* proceed = ProceedButton.Get()) proceed->interactable = on;
    if (engine::Text* label = ProceedButtonText.Get()) label->color = engine::Color(1, 1, 1, on ? 1.0f : 0.5f);
}

void DeleteUserAccountDialogue::Cancel() {
    PlayTap();
    engine::Destroy(GetObject());
}

// Only raises the event and leaves the dialogue open; the listener decides when to destroy it.
void DeleteUserAccountDialogue::Proceed() { OnProceed.Raise(GetObject()); }
