/*
 * Turns typed credentials or a social network's answer into a stored session, fetches the user's
 * record and routes on it to the home scene, the onboarding steps or the nickname panel. Both
 * kinds of sign-in meet in FetchAfterLogin. Opening the nickname panel notes the login type and
 * network, which later decide how LoadHomeView saves; OnSaved then merges the sent JSON into the
 * local record and leaves the scene. Request callbacks hold an engine::Ref to the screen, because
 * a reply can arrive after the panel was destroyed.
 */
#include "account/signin/LoginScreen.h"

#include <utility>

#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginValidation.h"
#include "account/signin/SocialNetworkingManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/SceneType.h"
#include "app/social/FBManager.h"
#include "app/util/SpriteReturn.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/AppConfig.h"
#include "model/account/LoginRecords.h"
#include "model/account/RequestKeys.h"
#include "model/account/UserDetailsForm.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"

namespace {

// Upper-cases the translated text, not the key, so the lookup still uses the key's own spelling.
std::string Upper(const std::string& key) {
    return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
}

// The analytics name of a network's sign-in; none for Apple.
const char* LoginThrough(ESocialNetworkType type) {
    if (type == ESocialNetworkType::Facebook) return "Facebook";
    if (type == ESocialNetworkType::GPlus) return "GPlus";
    // FireLoginEvent sends nothing for a null name, so an Apple sign-in leaves no "Login" event,
    // whether it succeeds or fails.
    return nullptr;
}

// The saved fields on top of the record the backend held, so nothing the save did not touch is lost.
UserDetailsResponseModel Applied(UserDetailsResponseModel record, const std::string& attributes) {
    platform::Json a;
    // Attributes that do not parse to a JSON object change nothing; the record goes back as it
    // came.
    if (!platform::ParseJson(attributes, a) || !a.is_object()) return record;
    // Only a string under the key overwrites the field. A missing key keeps the old value, while
    // an empty string that is present does replace it.
    auto text = [&](const char* key, std::string& field) {
        if (auto it = a.find(key); it != a.end() && it->is_string()) field = it->get<std::string>();
    };
    // Takes integers only; a missing key or another JSON type leaves the field as it was.
    auto number = [&](const char* key, int32_t& field) {
        if (auto it = a.find(key); it != a.end() && it->is_number_integer()) field = it->get<int32_t>();
    };
    // A new field in the saved attributes needs a line here too, or the local record misses it.
    // The referral code that SocialAttributes may send is not copied back.
    text(UserDetailsRequestKeys::nick_name, record.nick_name);
    text(UserDetailsRequestKeys::first_name, record.first_name);
    text(UserDetailsRequestKeys::last_name, record.last_name);
    text(UserDetailsRequestKeys::email_id, record.email_id);
    text(UserDetailsRequestKeys::source, record.source);
    text(UserDetailsRequestKeys::profile_picture, record.profile_picture);
    number(UserDetailsRequestKeys::on_boarding, record.on_boarding);
    number(UserDetailsRequestKeys::on_boarding_stage, record.on_boarding_stage);
    number(UserDetailsRequestKeys::on_boarding_step_count, record.on_boarding_step_count);
    return record;
}

}  // namespace

bool LoginScreen::IsValidEmail(const std::string& email) { return LoginValidation::IsValidEmail(email); }

void LoginScreen::Awake() {
    engine::Ref<LoginScreen> self(this);
    // The one answer callback the three social buttons pass on. It does nothing once the screen is
    // gone, which can happen while the network's own sign-in is still open.
    login = [self](ESocialNetworkType type, const SocialUserInfo* info) {
        if (self) self->SocialNetworkingLoggedIn(type, info);
    };
    if (engine::Animator* attention = go_ProfilePicImage.Get()) attention->SetEnabled(false);
}

void LoginScreen::Start() {
    StartForm("LOGIN", "login");
    StopSpinner();

    // Update compares against these stored texts every frame, so they are taken here from the
    // labels before typing changes them.
    RememberPlaceholder(emailPlaceHolderText, str_PlaceHolderTextForEmailField);
    RememberPlaceholder(passwordPlaceHolderText, str_PlaceHolderTextForPasswordField);
    str_PlaceHolderTextForNickName = Localized("EnterNickname");

    AttachToLaunchScreen();
    engine::Ref<LoginScreen> self(this);
    if (engine::Button* button = newUserButton.Get())
        button->onClick.Add([self] {
            if (self && self->launchScreenObj) self->launchScreenObj->NewUserButtonAction(true);
        });
    SetActive(warningText, false);
    SetActive(go_NickNamePanel, false);
    // The form is reset before StartCheck, not after: StartCheck may open the nickname panel, and
    // a later reset would show the social buttons again beside it.
    ResetToDefaults();
    StartCheck();
}

// Picks up a sign-up that was left half done: the stored token tells what kind of session there
// is, the held record how far it got.
void LoginScreen::StartCheck() {
    auto token = API::TokenFiles::ReadToken();
    SharedRoot* root = RootAccess::Of(gameManager);
    // Points into the data handler's own record rather than at a copy, so it is used only within
    // this call.
    const UserDetailsResponseModel* record =
        root && root->dataHandler && root->dataHandler->userDataModel ? &*root->dataHandler->userDataModel : nullptr;
    // Without a record (the launch screen's fetch failed) the login form stays.
    if (!token || !record) return;
    // An account session that is logged in and signed up but has not begun onboarding. A guest
    // session never counts as fresh.
    const bool fresh = record->on_boarding == 0 && !token->isGuestGameSession && token->isLoggedIn && token->isSignedUp;
    // With on_boarding 1, a non-guest session gets the nickname panel even if it has a name. With
    // on_boarding 0 it must be fresh and unnamed. A fresh, named account without a favourite team
    // goes on to the launch screen's new-user step, and one with a team stays on the login form.
    if ((record->on_boarding == 1 && !token->isGuestGameSession) || (fresh && record->nick_name.empty())) {
        OpenNickNamePanel(token->eLoginType, token->eSocialNetworkType, false);
    } else if (fresh && record->fav_team.empty()) {
        // False, where the new-user buttons pass true for a fresh guest: this session already
        // belongs to an account.
        if (LaunchScreen* launch = launchScreenObj.Get()) launch->NewUserButtonAction(false);
    }
}

// The two values stored first are read much later: SaveButtonAction passes loginType to
// LoadHomeView, and socialNetworkType affects the picture, the spinner and the pop-up flag of a
// social save.
void LoginScreen::OpenNickNamePanel(API::ELoginType kind, ESocialNetworkType network, bool fireAnalytics) {
    loginType = kind;
    socialNetworkType = network;
    SetActive(go_LoginPanel, false);
    SetActive(go_SocialMediaPanel, false);
    SetActive(go_NickNamePanel, true);
    SetActive(nickNameWarningText, false);
    if (fireAnalytics) {
        AnalyticsManager::FirePage("NICK_NAME");
        AnalyticsManager::FireActivity("nickName");
    }
}

void LoginScreen::Update() {
    FollowPlaceholder(emailInputField.Get(), emailPlaceHolderText.Get(), str_PlaceHolderTextForEmailField, warningText);
    FollowPlaceholder(passwordInputField.Get(), passwordPlaceHolderText.Get(), str_PlaceHolderTextForPasswordField,
                      warningText);
    // Every input hides the form's warning line here, the nickname's too.
    if (FollowPlaceholder(nickNameInputField.Get(), nickNamePlaceHolderText.Get(), str_PlaceHolderTextForNickName,
                          warningText))
        StopAttention();
}

// One button serves both the login and the forgot-password form, so isForgotScreen alone decides
// which request a tap makes.
void LoginScreen::LoginOrSendButtonAction(engine::Text*) {
    PlayTap();
    if (isForgotScreen) ForgotPasswordSendButtonAction();
    else OnClickLogin();
}

void LoginScreen::OnClickLogin() {
    const std::string email = Typed(emailInputField);
    const std::string password = Typed(passwordInputField);
    // The validator answers with a localization key, and an empty key means the input passed. A
    // warning ends the tap before any request is made.
    if (std::string key = LoginValidation::LoginWarning(email, password); !key.empty()) {
        ShowWarning(warningText.Get(), Localized(key));
        return;
    }
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!root || !root->apiHandler) return;
    API::EmailLoginModel body;
    body.username = email;
    body.password = password;
    // A guest signing in to an account brings the guest's progress along.
    if (auto session = API::TokenFiles::ReadToken(); session && session->eLoginType == API::ELoginType::Guest)
        body.guestId = session->guestId;
    // From here each way out must stop the spinner: FetchAfterLogin does so when it gives up, and
    // the record callback below does so otherwise.
    StartSpinner();
    engine::Ref<LoginScreen> self(this);
    root->apiHandler->UserLogin(API::ELoginType::Email, body, false, [self, email](bool ok, const API::TokenModel& reply) {
        if (!self) return;
        // A reply whose token cannot be stored is as good as a refusal.
        const bool stored = ok && API::TokenFiles::StoreEmailLogin(reply, email);
        self->FetchAfterLogin(stored, "Email", [self, email](const UserDetailsResponseModel* record) {
            if (!self) return;
            // Without a record the session stays stored but the user stays on the form, and no
            // event is sent.
            if (record) {
                // An account without a nickname (a guest's, just registered) is completed before home: the
                // start-up routing sends only a named account home.
                if (record->nick_name.empty() || record->source == "Guest") {
                    self->OpenNickNamePanel(API::ELoginType::Email, ESocialNetworkType::None, true);
                } else {
                    self->SwitchTo(SceneType::HomeScene);
                }
                self->FireLoginEvent("Email", true, record->user_id, email);
            }
            self->StopSpinner();
        });
    });
}

// A success by e-mail sends UserId, LoginThrough, Email and Status "Success"; a refused Facebook
// sign-in sends only LoginThrough "Facebook" and Status "Fail".
void LoginScreen::FireLoginEvent(const char* through, bool success, const std::string& userId,
                                 const std::string& email) {
    if (!through) return;
    AnalyticsParameters parameters;
    if (success) parameters.emplace_back("UserId", userId);
    parameters.emplace_back("LoginThrough", through);
    if (success && !email.empty()) parameters.emplace_back("Email", email);
    parameters.emplace_back("Status", success ? "Success" : "Fail");
    AnalyticsManager::FireAnalyticsEvent("Login", parameters);
}

void LoginScreen::ForgotPasswordButtonAction() {
    PlayTap();
    ShowForgotPasswordScreen();
}

// ResetToDefaults is the way back from this face, so whatever is hidden or relabelled here has to
// be restored there.
void LoginScreen::ShowForgotPasswordScreen() {
    if (emailInputField) emailInputField->SetText("");
    if (passwordInputField) passwordInputField->SetText("");
    if (titleText) titleText->text = Upper("ForgotPassword");
    SetActive(go_SocialMediaPanel, false);
    SetActive(forgotPasswordButton, false);
    SetActive(passwordInputField, false);
    SetActive(warningText, false);
    SetActive(newUserButton, false);
    SetLoginLabel("Send");
    // Changes what the shared buttons do: the main one now sends the reset request, and cancel
    // returns to the login form instead of closing the panel.
    isForgotScreen = true;
}

void LoginScreen::ForgotPasswordSendButtonAction() {
    const std::string email = Typed(emailInputField);
    if (std::string key = LoginValidation::ForgotWarning(email); !key.empty()) {
        ShowWarning(warningText.Get(), Localized(key));
        return;
    }
    SharedRoot* root = RootAccess::Of(gameManager);
    // One request per tap: a second tap while it is out sends nothing.
    if (!root || !root->apiHandler || forgotInFlight_) return;
    // Raised before the call, so that even a callback run at once would leave it lowered
    // afterwards.
    forgotInFlight_ = true;
    engine::Ref<LoginScreen> self(this);
    root->apiHandler->ForgotPassword(email, [self](bool ok) {
        if (!self) return;
        self->forgotInFlight_ = false;
        // The user may have cancelled back to the login form while the request was out; a reset
        // then would wipe what they have typed since. After a failure the form stays as it is for
        // another try.
        if (ok && self->isForgotScreen) self->ResetToDefaults();
    });
}

void LoginScreen::ResetToDefaults() {
    if (titleText) titleText->text = Upper("SignIn");
    SetActive(go_SocialMediaPanel, true);
    SetActive(forgotPasswordButton, true);
    SetActive(passwordInputField, true);
    SetActive(newUserButton, true);
    SetActive(warningText, false);
    SetLoginLabel("keyLogin");
    if (emailInputField) emailInputField->SetText("");
    if (passwordInputField) passwordInputField->SetText("");
    isForgotScreen = false;
}

void LoginScreen::SetLoginLabel(const std::string& key) {
    if (engine::RectTransform* button = rt_LoginButton.Get())
        if (auto* label = button->GetObject()->GetComponentInChildren<engine::Text>(true)) label->text = Upper(key);
}

void LoginScreen::CancelButtonAction() {
    PlayTap();
    // Cancel goes back one step: from the forgot-password form to the login form, and from the
    // login form to the landing, whose panel is shown again before this one is destroyed.
    if (isForgotScreen) {
        ResetToDefaults();
    } else {
        if (LaunchScreen* launch = launchScreenObj.Get()) {
            SetActive(launch->go_LaunchScreenPanel, true);
            launch->LoadLaunchBanners();
        }
        engine::Destroy(GetObject());
    }
    // Runs on both paths, so cancelling the forgot-password form also logs out of the social
    // network.
    if (SocialNetworkingManager* social = SocialNetworkingManager::Instance()) social->Logout();
}

// The answer comes back through the login callback made in Awake and lands in
// SocialNetworkingLoggedIn.
void LoginScreen::OnFBLogin() { StartSocialSignIn(VeltraSN::Veltra_FB, login, true); }
void LoginScreen::OnGPlusLogin() { StartSocialSignIn(VeltraSN::Veltra_GPlus, login, true); }
void LoginScreen::OnAppleLogin() { StartSocialSignIn(VeltraSN::Veltra_Apple, login, true); }

void LoginScreen::SocialNetworkingLoggedIn(ESocialNetworkType type, const SocialUserInfo* info) {
    // No request body means there is nothing to sign in with, so the form stays and no spinner
    // starts.
    const std::optional<API::SocialLoginModel> body = SocialLoginFor(type, info);
    if (!body) return;
    SharedRoot* root = RootAccess::Of(gameManager);
    if (const auto* facebook = std::get_if<FacebookUserInfo>(info); facebook && facebook->profilePicture) {
        ShowSocialPicture(facebook->profilePicURL, ESocialNetworkType::Facebook);
        // Counts as the chosen avatar: SaveButtonAction accepts it without a pick by hand, and
        // SocialAttributes sends it as the profile picture.
        selectedProfilePic = facebook->profilePicURL;
    } else if (const auto* google = std::get_if<SNUserInfo>(info); google && !google->profilePicURL.empty()) {
        if (const AppConfig* config = AppConfig::Instance())
            root->DownloadFile(google->profilePicURL, config->SocialImagesPath(),
                               SpriteReturn::getOnlyProfilePicFileName(google->profilePicURL), nullptr, ShowAvatar());
        selectedProfilePic = google->profilePicURL;
    }
    // Copied because SocialAttributes needs the names and e-mail when the nickname is saved, long
    // after this callback has returned.
    userSocialData = *info;
    StartSpinner();
    engine::Ref<LoginScreen> self(this);
    SendSocialLogin(type, *body, [self, type](bool stored) {
        self->FetchAfterLogin(stored, LoginThrough(type), [self, type](const UserDetailsResponseModel* record) {
            if (self) self->OnSocialRecord(type, record);
        });
    });
}

// onRecord is not called when the session was not stored or there is no data handler; those paths
// stop the spinner here. Once the fetch is started, stopping it is up to onRecord.
void LoginScreen::FetchAfterLogin(bool stored, const char* through,
                                  std::function<void(const UserDetailsResponseModel*)> onRecord) {
    if (!stored) {
        FireLoginEvent(through, false, "", "");
        StopSpinner();
        return;
    }
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!root || !root->dataHandler) {
        StopSpinner();
        return;
    }
    root->dataHandler->GetUpdatedUserDetails(std::move(onRecord));
}

void LoginScreen::OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* fetched) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!fetched || !root || !root->dataHandler) {
        StopSpinner();
        return;
    }
    UserDetailsResponseModel record = *fetched;
    // The routing below reads the source, so it is settled first. A type of "GUEST" or an empty
    // one keeps the source the backend sent; another type makes it "Social", in this copy and the
    // local record only.
    if (!record.type.empty() && record.type != "GUEST") record.source = "Social";
    root->dataHandler->SetLocalUserDetails(record);
    if (record.nick_name.empty() || record.source != "Guest") {
        if (record.on_boarding == 0) root->LoadOnboardingSteps(record);
        else SwitchTo(SceneType::HomeScene);
    } else {
        OpenNickNamePanel(API::ELoginType::Social, type, true);
    }
    FireLoginEvent(LoginThrough(type), true, record.user_id, "");
    StopSpinner();
}

void LoginScreen::ProfileImageButtonAction() {
    // With no record held, the picker opens with no current picture.
    const UserDetailsResponseModel* record = HeldRecord();
    OpenAvatarPicker(record ? record->profile_picture : "", false);
}

void LoginScreen::SaveButtonAction() {
    PlayTap();
    // The nickname is checked first, and the avatar only once a nickname is there, so one tap
    // reports one problem at most.
    if (!NickNameTyped() || !AvatarChosen(!selectedProfilePic.empty())) return;
    LoadHomeView(loginType);
}

// Builds the JSON for a social save. Names and e-mail start from the stored token and are then
// overlaid with what the network gave, so a save still works when userSocialData is unset, as
// after StartCheck reopened the panel.
std::string LoginScreen::SocialAttributes() const {
    const auto token = API::TokenFiles::ReadToken();
    const SharedRoot* root = RootAccess::Of(gameManager);
    UserDetailsResponseModel record;
    if (root && root->dataHandler && root->dataHandler->userDataModel) record = *root->dataHandler->userDataModel;
    std::string first = token ? token->firstName : "", last = token ? token->lastName : "",
                email = token ? token->email : "";
    std::string picture = selectedProfilePic;
    bool names = true;
    if (userSocialData) {
        if (const auto* fb = std::get_if<FacebookUserInfo>(&*userSocialData)) {
            // An empty value from the network does not erase the token's: with "Ann" in the token
            // and no first name from Facebook, "Ann" is sent.
            if (!fb->firstName.empty()) first = fb->firstName;
            if (!fb->lastName.empty()) last = fb->lastName;
            if (!fb->email.empty()) email = fb->email;
        } else if (const auto* g = std::get_if<SNUserInfo>(&*userSocialData)) {
            if (!g->firstName.empty()) first = g->firstName;
            if (!g->lastName.empty()) last = g->lastName;
            if (!g->email.empty()) email = g->email;
        } else if (const auto* apple = std::get_if<AppleIDCredential>(&*userSocialData)) {
            // Apple's values replace the token's outright, even when empty. If no full name came,
            // both name keys are left out, and Applied then keeps the names the record had.
            names = apple->hasFullName;
            first = apple->givenName;
            last = apple->familyName;
            email = apple->email;
        }
    }
    if (socialNetworkType == ESocialNetworkType::Facebook &&
        selectedProfilePic.find(FBManager::FB_PROFILE_IMAGE_NAME) != std::string::npos)
        picture = FBManager::FB_PROFILE_IMAGE_URL();

    using Keys = UserDetailsRequestKeys;
    platform::Json a = platform::Json::object();
    a[Keys::nick_name] = Typed(nickNameInputField);
    // The referral code is optional: an empty one leaves the key out, and a typed one is sent in
    // lower case.
    if (std::string code = Typed(referralCodeInputField); !code.empty())
        a[Keys::referred_uname] = platform::Text::ToLower(code);
    if (names) {
        a[Keys::first_name] = first;
        a[Keys::last_name] = last;
    }
    // Left out when empty, so that Applied keeps the record's e-mail instead of blanking it.
    if (!email.empty()) a[Keys::email_id] = email;
    a[Keys::source] = SourceTypes::SOCIAL_SOURCE;
    // The onboarding values are sent back just as the held record has them; saving a nickname does
    // not advance them.
    a[Keys::on_boarding] = record.on_boarding;
    a[Keys::on_boarding_stage] = record.on_boarding_stage;
    a[Keys::on_boarding_step_count] = record.on_boarding_step_count;
    a[Keys::profile_picture] = picture;
    return platform::DumpJson(a);
}

void LoginScreen::LoadHomeView(API::ELoginType kind) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (kind != API::ELoginType::Email && kind != API::ELoginType::Social) {
        // Nothing can be saved for a guest or an unknown sign-in: back to the login form, which can make one.
        SetActive(go_NickNamePanel, false);
        SetActive(go_LoginPanel, true);
        ResetToDefaults();
        return;
    }
    // One save at a time: a second tap while one is out is dropped. Every live callback path below
    // lowers the flag again, or the save button would stay dead.
    if (!root || !root->apiHandler || saveInFlight_) return;
    saveInFlight_ = true;
    if (kind == API::ELoginType::Email) {
        const auto token = API::TokenFiles::ReadToken();
        const auto link = API::TokenFiles::ReadLinkToken();
        // A copy, since the callback needs the record as it stood when the save was sent, whatever
        // happens to the held one meanwhile.
        UserDetailsResponseModel record;
        if (root->dataHandler && root->dataHandler->userDataModel) record = *root->dataHandler->userDataModel;
        const UserDetailsForm form = UserDetailsForm::NicknameAfterEmailLogin(
            Typed(nickNameInputField), token ? token->firstName : "", token ? token->lastName : "",
            token ? token->email : "", record.on_boarding, record.on_boarding_stage, record.on_boarding_step_count,
            record.score.coins, Typed(referralCodeInputField), link ? link->token : "");
        const std::string attributes = form.AttributesText();
        StartSpinner();
        engine::Ref<LoginScreen> self(this);
        root->apiHandler->UpdateUserDetails(form.Fields(), "", "", "", [self, attributes, record](bool ok) {
            if (!self) return;
            self->saveInFlight_ = false;
            self->StopSpinner();
            // A failed save leaves the panel open with the flag lowered, so the user can tap
            // again.
            if (ok) self->OnSaved(API::ELoginType::Email, attributes, record);
        });
        return;
    }
    // Built before the fetch below, so it carries the nickname as it was at the tap and the
    // onboarding values of the held record, not of the fetched one.
    const std::string attributes = SocialAttributes();
    if (socialNetworkType != ESocialNetworkType::Apple) StartSpinner();
    engine::Ref<LoginScreen> self(this);
    // Asks for the backend's record first, because the answer decides between adding and updating.
    root->apiHandler->GetUserDetails([self, attributes](bool ok, const UserDetailsResponseModel& record) {
        if (!self) return;
        // Looked up again, since the root seen at the tap may be gone by the time the reply comes.
        SharedRoot* root = RootAccess::Of(self->gameManager);
        if (!root || !root->apiHandler) {
            self->saveInFlight_ = false;
            self->StopSpinner();
            return;
        }
        // A failed fetch, or a record with no e-mail and on_boarding 0, is added. A record with an
        // e-mail, or with on_boarding 1 and no e-mail, is updated.
        const bool create = !ok || (record.email_id.empty() && record.on_boarding == 0);
        const std::vector<std::pair<std::string, std::string>> fields = {{UserDetailsForm::kFieldName, attributes}};
        // The base that OnSaved merges the attributes into; after a failed fetch that is a default
        // record.
        UserDetailsResponseModel before = ok ? record : UserDetailsResponseModel{};
        auto done = [self, attributes, before](bool saved) {
            if (!self) return;
            self->saveInFlight_ = false;
            self->StopSpinner();
            if (saved) self->OnSaved(API::ELoginType::Social, attributes, before);
        };
        if (create) root->apiHandler->AddUserDetails(fields, "", "", "", done);
        else root->apiHandler->UpdateUserDetails(fields, "", "", "", done);
    });
}

void LoginScreen::OnSaved(API::ELoginType kind, const std::string& attributes, const UserDetailsResponseModel& before) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!root) return;
    if (root->dataHandler) root->dataHandler->SetLocalUserDetails(Applied(before, attributes));
    if (kind == API::ELoginType::Email) platform::PlayerPrefs::SetInt(SharedRoot::kOnboardPopUpKey, 1);
    // Read before the token is deleted, because the scene chosen at the end still depends on it.
    const bool linked = API::TokenFiles::ReadLinkToken().has_value();
    if (linked) {
        API::TokenFiles::DeleteLinkToken();
        // A social save sets the pop-up flag only when a link token was present and the network is
        // not Apple; an e-mail save has set it above in either case.
        if (kind == API::ELoginType::Social && socialNetworkType != ESocialNetworkType::Apple)
            platform::PlayerPrefs::SetInt(SharedRoot::kOnboardPopUpKey, 1);
    }
    platform::PlayerPrefs::Save();
    engine::Destroy(GetObject());
    // A save that used up a link token goes straight home; without one the login scene loads
    // again.
    SwitchTo(linked ? SceneType::HomeScene : SceneType::LoginScene);
}
