/*
 * Supplies the steps that account forms share: placeholders and warnings, choosing an avatar,
 * social sign-in and the spinner. StartForm takes the root handle that the record, picture, login
 * and scene calls go through, so it has to run before them. AttachToLaunchScreen finds the launch
 * screen, whose top bar then decides where the spinner is placed. A social sign-in runs from
 * StartSocialSignIn through SocialLoginFor, which builds the request body, to SendSocialLogin,
 * which stores the reply's tokens. Callbacks hold a handle to the form and do nothing once it has
 * gone.
 */
#include "account/signin/AccountFormScreen.h"

#include <utility>

#include "account/profile/ProfilePicSelectionController.h"
#include "account/signin/LaunchScreen.h"
#include "account/signin/SocialLoginBody.h"
#include "account/signin/SocialNetworkingManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpriteReturn.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/account/LoginRecords.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"

void AccountFormScreen::StartForm(const char* page, const char* activity) {
    gameManager = RootAccess::Held();
    SetActive(appleButtonObject, false);
    if (engine::RectTransform* row = socialbuttonsSize.Get()) row->sizeDelta = {400, 100};
    AnalyticsManager::FirePage(page);
    AnalyticsManager::FireActivity(activity);
}

// Makes the launch screen's bar and its parent the UI manager's navigation targets, then returns
// that parent. The result is null when there is no launch screen or it has no bar.
engine::Object* AccountFormScreen::AttachToLaunchScreen() {
    launchScreenObj = engine::Object::FindObjectOfType<LaunchScreen>(true);
    LaunchScreen* launch = launchScreenObj.Get();
    TopPanel* bar = launch ? launch->topPanel.Get() : nullptr;
    if (!bar) return nullptr;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetNavigationalTopPanel(bar);
        ui->SetNavigationalTopCanvas(bar->GetObject()->Parent());
    }
    return bar->GetObject()->Parent();
}

// Returns whether the field has focus, judged afresh on each call. Focus blanks the placeholder
// and hides the warning; losing focus restores the text only if the field is empty. With typed
// input left behind, the placeholder stays as it is.
bool AccountFormScreen::FollowPlaceholder(engine::InputField* field, engine::Text* placeholder, const std::string& text,
                                          const engine::Ref<engine::Text>& warning) {
    if (!field) return false;
    const bool editing = field->IsFocused();
    if (!placeholder) return editing;
    if (editing) {
        placeholder->text.clear();
        SetActive(warning, false);
    } else if (field->GetText().empty()) {
        placeholder->text = text;
    }
    return editing;
}

// Must run before FollowPlaceholder first blanks the label, or an empty string would be remembered
// and later restored.
void AccountFormScreen::RememberPlaceholder(const engine::Ref<engine::Text>& placeholder, std::string& into) {
    if (placeholder) into = placeholder->text;
}

void AccountFormScreen::ShowWarning(engine::Text* line, const std::string& message) {
    if (!line) return;
    line->text = message;
    line->GetObject()->SetActive(true);
}

bool AccountFormScreen::NickNameTyped() {
    if (!Typed(nickNameInputField).empty()) return true;
    ShowWarning(nickNameWarningText.Get(), Localized("NicknameShouldNotBeEmpty"));
    return false;
}

// Shares the nickname's warning line, so this message replaces one shown there before. It also
// starts the avatar's animation, which StopAttention ends.
bool AccountFormScreen::AvatarChosen(bool chosen) {
    if (chosen) return true;
    ShowWarning(nickNameWarningText.Get(), Localized("ChooseAvatarImage"));
    if (engine::Animator* attention = go_ProfilePicImage.Get()) attention->SetEnabled(true);
    return false;
}

void AccountFormScreen::StopAttention() {
    if (engine::Animator* attention = go_ProfilePicImage.Get()) {
        attention->SetEnabled(false);
        // Disabling the animator can leave the picture at a scale from the middle of the
        // animation, so the size is put back to 1.
        engine::RectTransform::Ensure(attention->GetObject())->localScale = {1, 1, 1};
    }
    if (engine::Image* avatar = profileImage.Get()) avatar->color = engine::Color::White();
}

// The returned callback may run after the form has closed, and then does nothing. A null sprite
// keeps the picture already shown.
std::function<void(std::shared_ptr<engine::Sprite>)> AccountFormScreen::ShowAvatar() {
    engine::Ref<AccountFormScreen> self(this);
    return [self](std::shared_ptr<engine::Sprite> sprite) {
        if (self && sprite)
            if (engine::Image* avatar = self->profileImage.Get()) avatar->sprite = sprite;
    };
}

void AccountFormScreen::OpenAvatarPicker(const std::string& current, bool withNickName) {
    StopAttention();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(ProfilePicSelectionController::kPrefab) : nullptr;
    engine::Object* view = prefab ? engine::Instantiate(*prefab, GetObject()) : nullptr;
    auto* picker = view ? view->GetComponent<ProfilePicSelectionController>() : nullptr;
    if (!picker) return;
    engine::Ref<AccountFormScreen> self(this);
    // The picker starts on the file name taken from the current picture. An empty choice is still
    // stored and clears the warning, but no picture is fetched for it.
    picker->SetDefaultProfilePic(SpriteReturn::getOnlyProfilePicFileName(current), [self, withNickName](const std::string& choice) {
        if (!self) return;
        self->selectedProfilePic = choice;
        SetActive(self->nickNameWarningText, false);
        if (choice.empty()) return;
        SharedRoot* root = RootAccess::Of(self->gameManager);
        if (!root) return;
        // The nickname is passed along only if the caller asked for it and a record is held;
        // otherwise an empty string is sent.
        const UserDetailsResponseModel* record = withNickName ? self->HeldRecord() : nullptr;
        root->GetProfilePic(choice, true, record ? record->nick_name : "", self->ShowAvatar());
    });
}

void AccountFormScreen::ShowSocialPicture(const std::string& url, ESocialNetworkType network) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!root) return;
    // The record gets the address before the picture is requested, so it is up to date even if no
    // sprite arrives.
    if (UserDetailsResponseModel* record = HeldRecord()) record->profile_picture = url;
    root->SetProfilePic(url, network, ShowAvatar());
}

void AccountFormScreen::StartSocialSignIn(VeltraSN network, const SocialAnswer& answer, bool isLoginScreen) {
    SocialNetworkingManager* social = SocialNetworkingManager::Ensure();
    if (!social) return;
    // Set before Login, so the manager already knows the active network when the sign-in starts.
    social->currentActiveSN = network;
    StartSpinner();
    social->Login(GetObject(), answer, isLoginScreen);
}

// Remembers the network even on failure. Without user info or an API handler it stops the spinner
// and returns nothing; on success the spinner keeps running for the request that follows.
std::optional<API::SocialLoginModel> AccountFormScreen::SocialLoginFor(ESocialNetworkType type,
                                                                       const SocialUserInfo* info) {
    socialNetworkType = type;
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!info || !root || !root->apiHandler) {
        StopSpinner();
        return std::nullopt;
    }
    return SocialLoginBody::From(*info, API::TokenFiles::ReadToken());
}

void AccountFormScreen::SendSocialLogin(ESocialNetworkType type, const API::SocialLoginModel& body,
                                        std::function<void(bool)> then) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!root || !root->apiHandler) return;
    engine::Ref<AccountFormScreen> self(this);
    // Copied out of the body because the reply may come after the caller's body has gone.
    const std::string userName = body.username, firstName = body.firstName, lastName = body.lastName;
    root->apiHandler->UserLogin(API::ELoginType::Social, body,
                                [self, type, userName, firstName, lastName, then = std::move(then)](
                                    bool ok, const API::TokenModel& reply) {
                                    if (!self) return;
                                    // A failed reply stores nothing, since ok is tested first. The
                                    // caller gets true only if the login succeeded and its tokens
                                    // were stored.
                                    then(ok && API::TokenFiles::StoreSocialLogin(reply, userName, type, firstName,
                                                                                 lastName));
                                });
}

// Prefers the parent of the launch screen's bar and falls back to this form's own parent.
engine::Object* AccountFormScreen::SpinnerParent() {
    engine::Object* parent = GetObject()->Parent();
    if (LaunchScreen* launch = launchScreenObj.Get())
        if (TopPanel* bar = launch->topPanel.Get())
            if (engine::Object* barParent = bar->GetObject()->Parent()) parent = barParent;
    return parent;
}

void AccountFormScreen::StartSpinner() { spinner_ = SpinnerHold::Take(SpinnerParent()); }

void AccountFormScreen::StopSpinner() { spinner_.Release(); }

void AccountFormScreen::PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

// Points into the data handler's own record, so writes through it are seen by its other readers.
// Fetch it anew when needed instead of keeping it, as the record can be replaced or cleared.
UserDetailsResponseModel* AccountFormScreen::HeldRecord() const {
    SharedRoot* root = RootAccess::Of(gameManager);
    return root && root->dataHandler && root->dataHandler->userDataModel ? &*root->dataHandler->userDataModel : nullptr;
}

void AccountFormScreen::SwitchTo(SceneType scene) const {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (root && root->sceneController) root->sceneController->SwitchScene(scene);
}

std::string AccountFormScreen::Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// A missing field reads as empty, so NickNameTyped treats it like a blank nickname.
std::string AccountFormScreen::Typed(const engine::Ref<engine::InputField>& field) {
    return field ? field->GetText() : std::string();
}
