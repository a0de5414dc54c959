/*
 * Runs the sign-up panel along two paths. The e-mail path checks the typed form, sends one
 * registration and, on success, hands over to the launch screen's login panel. The social path
 * starts a network login, receives the profile through the signUp callback, stores the returned
 * tokens, fetches the user record, and then either changes scene or opens the nickname and avatar
 * step, whose save ends in the home scene. Replies arrive later, so their callbacks hold a Ref to
 * the screen and stop if it is gone. The spinner and the in-flight flags span each request and
 * must be released when its reply arrives.
 */
#include "account/SignUpScreen.h"

#include <utility>

#include "account/LaunchScreen.h"
#include "account/LoginValidation.h"
#include "account/ProfilePicSelectionController.h"
#include "account/SocialLoginBody.h"
#include "account/SocialNetworkingManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneType.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/social/FBManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpriteReturn.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/account/LoginRecords.h"
#include "model/account/RequestKeys.h"
#include "model/account/UserDetailsForm.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// An unset reference is skipped, so a prefab that lacks an optional object still works.
void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}
// This overload takes a component and switches the object that owns it, so hiding a text hides its
// whole object.
template <class C>
void SetActive(const engine::Ref<C>& c, bool active) {
    if (C* component = c.Get()) component->GetObject()->SetActive(active);
}

// A missing field reads as an empty string, so validation treats it like a field the user left
// blank.
std::string Typed(const engine::Ref<engine::InputField>& field) { return field ? field->GetText() : std::string(); }

// Gives the "SignUpThrough" value for analytics. Whatever is not one of the three networks, None
// included, is reported as "Email".
const char* Through(ESocialNetworkType type) {
    switch (type) {
        case ESocialNetworkType::Facebook: return "Facebook";
        case ESocialNetworkType::GPlus: return "GPlus";
        case ESocialNetworkType::Apple: return "Apple";
        default: return "Email";
    }
}

// The profile is a variant, so each get_if succeeds only for the type it actually holds. A null
// profile or an unlisted type gives an empty address.
std::string ProfileEmail(const SocialUserInfo* info) {
    if (!info) return "";
    if (const auto* fb = std::get_if<FacebookUserInfo>(info)) return fb->email;
    if (const auto* g = std::get_if<SNUserInfo>(info)) return g->email;
    if (const auto* apple = std::get_if<AppleIDCredential>(info)) return apple->email;
    return "";
}

// Does nothing when the manager or its scene controller is missing, so callers need no checks of
// their own.
void Switch(GameManager* root, SceneType scene) {
    if (root && root->sceneController) root->sceneController->SwitchScene(scene);
}

// Returns a pointer into the data handler's own record, not a copy: writing through it changes the
// shared record. It is null when any link of the chain is missing. Callbacks fetch it again
// instead of keeping it, because the record can be replaced between a request and its reply.
UserDetailsResponseModel* Record(GameManager* root) {
    return root && root->dataHandler && root->dataHandler->userDataModel ? &*root->dataHandler->userDataModel : nullptr;
}

}  // namespace

bool SignUpScreen::ValidatePassword(const std::string& password, std::string& errorMessage) {
    return LoginValidation::ValidatePassword(password, errorMessage);
}

bool SignUpScreen::IsValidEmail(const std::string& email) { return LoginValidation::IsValidEmail(email); }

// Builds the callback that StartSocial later passes to the network login. It holds a Ref rather
// than a bare this, so an answer that comes after the screen is destroyed is dropped.
void SignUpScreen::Awake() {
    engine::Ref<SignUpScreen> self(this);
    signUp = [self](ESocialNetworkType type, const SocialUserInfo* info) {
        if (self) self->SocialNetworkingSingUp(type, info);
    };
}

// The manager is fetched first because StopSpinner goes through it. The prefab's placeholder texts
// are also saved here, before Update runs, since Follow erases a placeholder on focus and can
// restore it only from these copies.
void SignUpScreen::Start() {
    gameManager = GameManager::GetInstance();
    SetActive(appleButtonObject, false);
    if (engine::RectTransform* row = socialbuttonsSize.Get()) row->sizeDelta = {400, 100};
    AnalyticsManager::FirePage("SIGNUP");
    AnalyticsManager::FireActivity("signUp");
    StopAttention();
    StopSpinner();
    // A placeholder that is not wired leaves its saved string empty, and Follow skips that field
    // anyway.
    auto remember = [](const engine::Ref<engine::Text>& placeholder, std::string& into) {
        if (placeholder) into = placeholder->text;
    };
    remember(firstNamePlaceHolderText, str_PlaceHolderTextForFirstNameField);
    remember(lastNamePlaceHolderText, str_PlaceHolderTextForLastNameField);
    remember(emailPlaceHolderText, str_PlaceHolderTextForEmailField);
    remember(passwordPlaceHolderText, str_PlaceHolderTextForPasswordField);
    remember(confirmPasswordPlaceHolderText, str_PlaceHolderTextForConfirmPassword);
    remember(nickNamePlaceHolderText, str_PlaceHolderTextForNickName);
    SetActive(go_NickNamePanel, false);
    SetActive(warningText, false);
    launchScreenObj = engine::Object::FindObjectOfType<LaunchScreen>(true);
    if (LaunchScreen* launch = launchScreenObj.Get())
        if (TopPanel* bar = launch->topPanel.Get()) {
            // The top panel's parent becomes the spinner's parent in StartSpinner. If no launch
            // screen or top panel is found, canvasUI stays empty and StartSpinner falls back to
            // this screen's own parent.
            canvasUI = bar->GetObject()->Parent();
            if (UIManager* ui = UIManager::Instance()) {
                ui->SetNavigationalTopPanel(bar);
                ui->SetNavigationalTopCanvas(bar->GetObject()->Parent());
            }
        }
}

// Works by polling each frame, and the order matters: Follow on a focused field hides the shared
// warning line, and the checks after it may show it again within the same frame. When several
// checks fail, the last one to run decides the text.
void SignUpScreen::Update() {
    Follow(firstNameInputField.Get(), firstNamePlaceHolderText.Get(), str_PlaceHolderTextForFirstNameField);
    Follow(lastNameInputField.Get(), lastNamePlaceHolderText.Get(), str_PlaceHolderTextForLastNameField);

    engine::InputField* email = emailInputField.Get();
    Follow(email, emailPlaceHolderText.Get(), str_PlaceHolderTextForEmailField);
    // Complains only once the user has left the field with something typed in it; an empty or
    // half-typed address gives no warning here.
    auto checkEmail = [&] {
        if (email && !email->IsFocused() && !email->GetText().empty() && !IsValidEmail(email->GetText()))
            ShowWarning(warningText.Get(), "Please enter a valid email");
    };
    checkEmail();

    engine::InputField* password = passwordInputField.Get();
    Follow(password, passwordPlaceHolderText.Get(), str_PlaceHolderTextForPasswordField);
    std::string message;
    // Focus on the password field has just made Follow hide the shared warning, so the e-mail
    // check is repeated to bring its message back. The password itself is judged only after focus
    // leaves it.
    if (password && password->IsFocused()) checkEmail();
    else if (password && !password->GetText().empty() && !ValidatePassword(password->GetText(), message))
        ShowWarning(warningText.Get(), message);

    engine::InputField* confirm = confirmPasswordInputField.Get();
    Follow(confirm, confirmPasswordPlaceHolderText.Get(), str_PlaceHolderTextForConfirmPassword);
    // While the user types the confirmation, it is the first password that is checked here, so a
    // weak one is reported before it is typed twice. Whether the two match is not tested in this
    // method.
    if (confirm && confirm->IsFocused() && !ValidatePassword(Typed(passwordInputField), message))
        ShowWarning(warningText.Get(), message);

    engine::InputField* nick = nickNameInputField.Get();
    Follow(nick, nickNamePlaceHolderText.Get(), str_PlaceHolderTextForNickName);
    if (nick && nick->IsFocused()) StopAttention();
}

// Keeps a placeholder in step with its field. Focus clears it and hides the matching warning; an
// unfocused empty field gets its saved text back. An unfocused field with typed text is left
// alone. The nickname field has its own warning line, so it is told apart by comparing pointers.
void SignUpScreen::Follow(engine::InputField* field, engine::Text* placeholder, const std::string& text) {
    if (!field || !placeholder) return;
    if (field->IsFocused()) {
        placeholder->text.clear();
        SetActive(field == nickNameInputField.Get() ? nickNameWarningText : warningText, false);
    } else if (field->GetText().empty()) {
        placeholder->text = text;
    }
}

// The line stays visible until something hides it, which for the form fields happens when Follow
// sees one of them focused.
void SignUpScreen::ShowWarning(engine::Text* line, const std::string& message) {
    if (!line) return;
    line->text = message;
    line->GetObject()->SetActive(true);
}

void SignUpScreen::SignUpButtonAction() {
    PlayTap();
    const LoginValidation::SignUpForm form{Typed(firstNameInputField), Typed(lastNameInputField), Typed(emailInputField),
                                           Typed(passwordInputField), Typed(confirmPasswordInputField)};
    // An empty message means the form passed. Otherwise the first tap on the button ends here and
    // no request is sent.
    if (std::string message = LoginValidation::SignUpWarning(form); !message.empty()) {
        ShowWarning(warningText.Get(), message);
        return;
    }
    Register();
}

// Sends the typed form and follows the reply. A failed registration leaves the screen open with
// the flag cleared, so the user can correct the form and tap again.
void SignUpScreen::Register() {
    GameManager* root = gameManager.Get();
    // One registration per tap: a second tap while it is out sends nothing.
    if (!root || !root->apiHandler || registerInFlight_) return;
    API::RegisterModel body;
    body.firstName = Typed(firstNameInputField);
    body.secondName = Typed(lastNameInputField);
    body.email = Typed(emailInputField);
    body.password = Typed(passwordInputField);
    // The guest id goes along only when a stored session has one, so a user without a guest
    // session registers without that field being filled.
    if (auto session = API::TokenFiles::ReadToken(); session && !session->guestId.empty()) body.guestId = session->guestId;
    registerInFlight_ = true;
    StartSpinner();
    engine::Ref<SignUpScreen> self(this);
    // The address is copied for the callback, because the user may edit the field before the reply
    // comes and analytics should report what was sent.
    const std::string email = body.email;
    root->apiHandler->RegisterUser(body, false, [self, email](bool ok) {
        if (!self) return;
        // The flag is cleared before anything else so that a failed attempt does not block the
        // next tap. LoadLoginScreen comes last because it destroys this screen.
        self->registerInFlight_ = false;
        self->FireSignUp("Email", email, ok);
        self->StopSpinner();
        if (ok) self->LoadLoginScreen(true);
    });
}

void SignUpScreen::FireSignUp(const char* through, const std::string& email, bool success) {
    AnalyticsManager::FireAnalyticsEvent("SignUp", {{"SignUpThrough", through},
                                                    {"Email", email},
                                                    {"Status", success ? "Success" : "Fail"}});
}

// Drops the stored token, brings the launch panel back and destroys this screen. With
// isExistingUser true the launch screen also opens its existing-user view; with false it only
// shows its panel. Nothing that needs this screen should follow a call.
void SignUpScreen::LoadLoginScreen(bool isExistingUser) {
    API::TokenFiles::DeleteToken();
    PlayTap();
    // Without a launch screen there is no panel to show, yet the sign-up screen is still destroyed
    // below.
    if (LaunchScreen* launch = launchScreenObj.Get()) {
        SetActive(launch->go_LaunchScreenPanel, true);
        if (isExistingUser) launch->ExistingUserButtonAction();
    }
    engine::Destroy(GetObject());
}

void SignUpScreen::ExistingUserButtonAction() {
    // The guest session and its link are given up.
    API::TokenFiles::DeleteLinkToken();
    PlayTap();
    StartSpinner();
    LoadLoginScreen(true);
}

void SignUpScreen::CancelButtonAction(bool) {
    // The guest goes on playing; the session files stay as they are.
    Switch(gameManager.Get(), SceneType::HomeScene);
}

void SignUpScreen::OnFBLogin() { StartSocial(static_cast<int>(VeltraSN::Veltra_FB)); }
void SignUpScreen::OnGPlusLogin() { StartSocial(static_cast<int>(VeltraSN::Veltra_GPlus)); }
void SignUpScreen::OnAppleLogin() { StartSocial(static_cast<int>(VeltraSN::Veltra_Apple)); }

void SignUpScreen::StartSocial(int network) {
    SocialNetworkingManager* social = SocialNetworkingManager::Ensure();
    if (!social) return;
    social->currentActiveSN = static_cast<VeltraSN>(network);
    // The spinner starts before Login, so that an answer delivered during that call stops a
    // spinner that is already running. SocialNetworkingSingUp or OnSocialRecord stops it at the
    // end of the path.
    StartSpinner();
    social->Login(GetObject(), signUp, false);
}

// Receives the network's answer. A null profile means there is nothing to log in with, so the
// spinner stops and the screen stays as it was. Otherwise the profile is turned into a social
// login request, and the user record is fetched once the tokens are stored.
void SignUpScreen::SocialNetworkingSingUp(ESocialNetworkType type, const SocialUserInfo* info) {
    socialNetworkType = type;
    GameManager* root = gameManager.Get();
    if (!info || !root || !root->apiHandler) {
        StopSpinner();
        return;
    }
    const API::SocialLoginModel body = SocialLoginBody::From(*info, API::TokenFiles::ReadToken());
    engine::Ref<SignUpScreen> self(this);
    auto showPicture = [self](std::shared_ptr<engine::Sprite> sprite) {
        if (self && sprite)
            if (engine::Image* avatar = self->profileImage.Get()) avatar->sprite = sprite;
    };
    // A Facebook picture is also remembered as the selected one, which later lets the save go
    // ahead without a visit to the picker. A Google picture goes only into the held record, and an
    // Apple profile sets no picture here.
    if (const auto* fb = std::get_if<FacebookUserInfo>(info); fb && fb->profilePicture) {
        if (UserDetailsResponseModel* record = Record(root)) record->profile_picture = fb->profilePicURL;
        root->SetProfilePic(fb->profilePicURL, type, showPicture);
        selectedProfilePic = fb->profilePicURL;
    } else if (const auto* g = std::get_if<SNUserInfo>(info); g && g->profilePicture) {
        if (UserDetailsResponseModel* record = Record(root)) record->profile_picture = g->profilePicURL;
        root->SetProfilePic(g->profilePicURL, type, showPicture);
    }
    // The profile is copied because info is the caller's pointer, while the nickname save needs
    // the names and e-mail after further replies and user input.
    userSocialData = *info;
    const std::string email = ProfileEmail(info);
    const std::string userName = body.username, firstName = body.firstName, lastName = body.lastName;
    root->apiHandler->UserLogin(
        API::ELoginType::Social, body,
        [self, type, email, userName, firstName, lastName](bool ok, const API::TokenModel& reply) {
            if (!self) return;
            // The tokens are stored only after a successful reply, and both must succeed. A login
            // that the server accepted but that could not be stored is therefore reported to
            // analytics as "Fail" and goes no further.
            const bool stored = ok && API::TokenFiles::StoreSocialLogin(reply, userName, type, firstName, lastName);
            self->FireSignUp(Through(type), email, stored);
            GameManager* root = self->gameManager.Get();
            if (!stored || !root || !root->dataHandler) {
                self->StopSpinner();
                return;
            }
            root->dataHandler->GetUpdatedUserDetails([self, type](const UserDetailsResponseModel* record) {
                if (self) self->OnSocialRecord(type, record);
            });
        });
}

// Chooses the next step from the fetched record; a null record only stops the spinner. The
// nickname step opens for a record that has a nickname and the source "Guest". Any other record
// goes straight to a scene: with an empty fav_team to LoginScene, otherwise to HomeScene.
void SignUpScreen::OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* record) {
    GameManager* root = gameManager.Get();
    if (record && root && root->dataHandler) {
        // Stored before the choice below, so the next scene, or the avatar and save steps through
        // Record, work from the fetched data.
        root->dataHandler->SetLocalUserDetails(*record);
        if (record->nick_name.empty() || record->source != "Guest") {
            Switch(root, record->fav_team.empty() ? SceneType::LoginScene : SceneType::HomeScene);
        } else {
            // LoadHomeView ignores every login type but Social, so without this assignment the
            // save button would do nothing.
            loginType = API::ELoginType::Social;
            socialNetworkType = type;
            SetActive(go_SignUpPanel, false);
            SetActive(go_NickNamePanel, true);
            SetActive(nickNameWarningText, false);
            AnalyticsManager::FirePage("NICK_NAME");
            AnalyticsManager::FireActivity("nickName");
        }
    }
    StopSpinner();
}

// Turning the animator off freezes the avatar wherever the animation stood, so scale and colour
// are put back by hand. SaveButtonAction turns it on when no avatar has been chosen.
void SignUpScreen::StopAttention() {
    if (engine::Animator* attention = go_ProfilePicImage.Get()) {
        attention->SetEnabled(false);
        engine::RectTransform::Ensure(attention->GetObject())->localScale = {1, 1, 1};
    }
    if (engine::Image* avatar = profileImage.Get()) avatar->color = engine::Color::White();
}

// Opens the picker as a child of this screen and marks the current picture in it. The conditional
// chain passes null along, so a missing engine, prefab or component ends at the single check
// below.
void SignUpScreen::ProfileImageButtonAction() {
    StopAttention();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(ProfilePicSelectionController::kPrefab) : nullptr;
    engine::Object* view = prefab ? engine::Instantiate(*prefab, GetObject()) : nullptr;
    auto* picker = view ? view->GetComponent<ProfilePicSelectionController>() : nullptr;
    if (!picker) return;
    GameManager* root = gameManager.Get();
    std::string current = selectedProfilePic;
    // A choice made on this screen wins over the picture in the held record. Only the file name is
    // passed on, taken from whichever of the two was found.
    if (current.empty())
        if (const UserDetailsResponseModel* record = Record(root)) current = record->profile_picture;
    engine::Ref<SignUpScreen> self(this);
    picker->SetDefaultProfilePic(SpriteReturn::getOnlyProfilePicFileName(current), [self](const std::string& choice) {
        if (!self) return;
        // An empty choice is stored too and clears the earlier selection; only the picture loading
        // is skipped for it.
        self->selectedProfilePic = choice;
        SetActive(self->nickNameWarningText, false);
        if (choice.empty()) return;
        GameManager* root = self->gameManager.Get();
        const UserDetailsResponseModel* record = Record(root);
        if (root)
            root->GetProfilePic(choice, true, record ? record->nick_name : "", [self](std::shared_ptr<engine::Sprite> sprite) {
                if (self && sprite)
                    if (engine::Image* avatar = self->profileImage.Get()) avatar->sprite = sprite;
            });
    });
}

void SignUpScreen::SaveButtonAction() {
    PlayTap();
    // The nickname is checked before the avatar, so when both are missing only the nickname
    // warning appears.
    if (Typed(nickNameInputField).empty()) {
        ShowWarning(nickNameWarningText.Get(), Localized("NicknameShouldNotBeEmpty"));
        StopSpinner();
        return;
    }
    const UserDetailsResponseModel* record = Record(gameManager.Get());
    // The picker writes the chosen picture into the record; a fresh choice counts too.
    if ((!record || record->profile_picture.empty()) && selectedProfilePic.empty()) {
        ShowWarning(nickNameWarningText.Get(), Localized("ChooseAvatarImage"));
        if (engine::Animator* attention = go_ProfilePicImage.Get()) attention->SetEnabled(true);
        return;
    }
    LoadHomeView(loginType);
}

// Builds the JSON text for the save from its arguments alone. The networks differ: Facebook and
// Google send the onboarding fields, Apple does not. Facebook takes its picture from
// chosenPicture, while the other two read record.profile_picture, so the caller must put a new
// choice into the record first. A profile of another type counts as missing and gives empty names.
std::string SignUpScreen::SocialAttributes(ESocialNetworkType network, const SocialUserInfo* profile,
                                           const UserDetailsResponseModel& record, const std::string& nickName,
                                           const std::string& referralCode, const std::string& chosenPicture) {
    using Keys = UserDetailsRequestKeys;
    platform::Json a = platform::Json::object();
    // A referral code is sent in lower case, so "ABC12" goes out as "abc12". An empty one is left
    // out entirely in the branches below.
    const std::string referral = platform::Text::ToLower(referralCode);
    auto onboarding = [&] {
        a[Keys::on_boarding] = record.on_boarding;
        a[Keys::on_boarding_stage] = record.on_boarding_stage;
        a[Keys::on_boarding_step_count] = record.on_boarding_step_count;
    };
    auto emailIfAny = [&](const std::string& email) {
        if (!email.empty()) a[Keys::email_id] = email;
    };
    a[Keys::nick_name] = nickName;
    if (network == ESocialNetworkType::Facebook) {
        const auto* fb = profile ? std::get_if<FacebookUserInfo>(profile) : nullptr;
        a[Keys::first_name] = fb ? fb->firstName : "";
        a[Keys::last_name] = fb ? fb->lastName : "";
        a[Keys::source] = SourceTypes::SOCIAL_SOURCE;
        onboarding();
        if (!referral.empty()) a[Keys::referred_uname] = referral;
        // A choice that contains Facebook's own image name stands for the user's Facebook picture
        // and is replaced by its URL. Other choices are sent as they are.
        a[Keys::profile_picture] = chosenPicture.find(FBManager::FB_PROFILE_IMAGE_NAME) != std::string::npos
                                       ? FBManager::FB_PROFILE_IMAGE_URL()
                                       : chosenPicture;
        emailIfAny(fb ? fb->email : "");
    } else if (network == ESocialNetworkType::GPlus) {
        const auto* g = profile ? std::get_if<SNUserInfo>(profile) : nullptr;
        a[Keys::first_name] = g ? g->firstName : "";
        a[Keys::last_name] = g ? g->lastName : "";
        a[Keys::source] = SourceTypes::SOCIAL_SOURCE;
        onboarding();
        a[Keys::profile_picture] = record.profile_picture;
        emailIfAny(g ? g->email : "");
        if (!referral.empty()) a[Keys::referred_uname] = referral;
    } else {
        const auto* apple = profile ? std::get_if<AppleIDCredential>(profile) : nullptr;
        if (!referral.empty()) a[Keys::referred_uname] = referral;
        // Without a full name both keys are omitted instead of being sent empty, so the merge
        // after the save also keeps the names already in the record.
        if (apple && apple->hasFullName) {
            a[Keys::first_name] = apple->givenName;
            a[Keys::last_name] = apple->familyName;
        }
        a[Keys::source] = SourceTypes::SOCIAL_SOURCE;
        a[Keys::profile_picture] = record.profile_picture;
        emailIfAny(apple ? apple->email : "");
    }
    return platform::DumpJson(a);
}

// Saves the nickname step and moves to the home scene. It returns at once for a non-social login
// or while an earlier save is out, so a double tap sends one request.
void SignUpScreen::LoadHomeView(API::ELoginType kind) {
    GameManager* root = gameManager.Get();
    if (kind != API::ELoginType::Social || !root || !root->apiHandler || saveInFlight_) return;
    UserDetailsResponseModel record;
    // Works on a copy, so a save that fails leaves the shared record unchanged.
    if (const UserDetailsResponseModel* held = Record(root)) record = *held;
    // Google and Apple read the picture from the record. If a Google user picks "cat.png", the
    // copy must hold "cat.png" here or the old picture would be sent again. Facebook gets the
    // choice through the last argument instead.
    if (!selectedProfilePic.empty() && socialNetworkType != ESocialNetworkType::Facebook)
        record.profile_picture = selectedProfilePic;
    const std::string attributes =
        SocialAttributes(socialNetworkType, userSocialData ? &*userSocialData : nullptr, record,
                         Typed(nickNameInputField), Typed(referralCodeInputField),
                         selectedProfilePic.empty() ? record.profile_picture : selectedProfilePic);
    saveInFlight_ = true;
    // An Apple save shows no spinner, though the reply calls StopSpinner for every network.
    if (socialNetworkType != ESocialNetworkType::Apple) StartSpinner();
    engine::Ref<SignUpScreen> self(this);
    root->apiHandler->UpdateUserDetails(
        {{UserDetailsForm::kFieldName, attributes}}, "", "", "", [self, attributes, record](bool ok) {
            if (!self) return;
            self->saveInFlight_ = false;
            self->StopSpinner();
            GameManager* root = self->gameManager.Get();
            if (!ok || !root) return;
            // The saved fields over the held record, so the level, coins and ids the save did not touch stay.
            UserDetailsResponseModel saved = record;
            platform::Json a;
            if (platform::ParseJson(attributes, a) && a.is_object()) {
                // Copies a field only when its key was sent as a string. After an Apple save
                // without a full name, first_name and last_name therefore keep their old values.
                auto text = [&](const char* key, std::string& field) {
                    if (auto it = a.find(key); it != a.end() && it->is_string()) field = it->get<std::string>();
                };
                text(UserDetailsRequestKeys::nick_name, saved.nick_name);
                text(UserDetailsRequestKeys::source, saved.source);
                text(UserDetailsRequestKeys::profile_picture, saved.profile_picture);
                text(UserDetailsRequestKeys::first_name, saved.first_name);
                text(UserDetailsRequestKeys::last_name, saved.last_name);
            }
            if (root->dataHandler) root->dataHandler->SetLocalUserDetails(saved);
            Switch(root, SceneType::HomeScene);
        });
}

// The top panel's parent is preferred; before Start has found it, or when there is none, the
// spinner goes under this screen's parent.
void SignUpScreen::StartSpinner() {
    GameManager* root = gameManager.Get();
    if (!root) return;
    engine::Object* parent = canvasUI ? canvasUI.Get() : GetObject()->Parent();
    root->StartLoadingSpinner(parent);
}

void SignUpScreen::StopSpinner() {
    if (GameManager* root = gameManager.Get()) root->StopLoadingSpinner();
}

void SignUpScreen::PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
