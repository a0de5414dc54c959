/*
 * Drives the sign-up panel along two routes. The e-mail route checks the form, registers the user
 * and moves on to the login panel. The social route hands the signUp callback to a network's
 * sign-in, sends the returned profile as a login, fetches the user's record, and then either
 * leaves for another scene or opens the nickname step, whose save ends in HomeScene.
 * registerInFlight_ and saveInFlight_ hold back a second request while the first is out. The
 * answers arrive later, in callbacks that hold a Ref to the screen.
 */
#include "account/signin/SignUpScreen.h"

#include <utility>

#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginValidation.h"
#include "account/signin/SocialNetworkingManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/SceneType.h"
#include "app/social/FBManager.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "model/account/LoginRecords.h"
#include "model/account/RequestKeys.h"
#include "model/account/UserDetailsForm.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"

namespace {

// Labels for the analytics event. They are not the provider names of the login body: Google is
// "GPlus" here and "GooglePlus" in SocialLoginBody.
const char* Through(ESocialNetworkType type) {
    switch (type) {
        case ESocialNetworkType::Facebook: return "Facebook";
        case ESocialNetworkType::GPlus: return "GPlus";
        case ESocialNetworkType::Apple: return "Apple";
        default: return "Email";
    }
}

// SocialUserInfo holds one of several profile types, and get_if gives null for the types it does
// not hold. A missing profile gives "".
std::string ProfileEmail(const SocialUserInfo* info) {
    if (!info) return "";
    if (const auto* fb = std::get_if<FacebookUserInfo>(info)) return fb->email;
    if (const auto* g = std::get_if<SNUserInfo>(info)) return g->email;
    if (const auto* apple = std::get_if<AppleIDCredential>(info)) return apple->email;
    return "";
}

}  // namespace

bool SignUpScreen::ValidatePassword(const std::string& password, std::string& errorMessage) {
    return LoginValidation::ValidatePassword(password, errorMessage);
}

bool SignUpScreen::IsValidEmail(const std::string& email) { return LoginValidation::IsValidEmail(email); }

void SignUpScreen::Awake() {
    engine::Ref<SignUpScreen> self(this);
    // The three social buttons pass this one callback, so the answer of each network ends in
    // SocialNetworkingSingUp.
    signUp = [self](ESocialNetworkType type, const SocialUserInfo* info) {
        if (self) self->SocialNetworkingSingUp(type, info);
    };
}

void SignUpScreen::Start() {
    StartForm("SIGNUP", "signUp");
    StopAttention();
    StopSpinner();
    // Update passes these same strings to FollowPlaceholder, so they are set up here first.
    RememberPlaceholder(firstNamePlaceHolderText, str_PlaceHolderTextForFirstNameField);
    RememberPlaceholder(lastNamePlaceHolderText, str_PlaceHolderTextForLastNameField);
    RememberPlaceholder(emailPlaceHolderText, str_PlaceHolderTextForEmailField);
    RememberPlaceholder(passwordPlaceHolderText, str_PlaceHolderTextForPasswordField);
    RememberPlaceholder(confirmPasswordPlaceHolderText, str_PlaceHolderTextForConfirmPassword);
    RememberPlaceholder(nickNamePlaceHolderText, str_PlaceHolderTextForNickName);
    // Stays hidden until OnSocialRecord finds an account that needs the nickname step.
    SetActive(go_NickNamePanel, false);
    SetActive(warningText, false);
    // Without a canvas from the launch screen, canvasUI keeps its value and SpinnerParent can fall
    // back to the panel's parent.
    if (engine::Object* barCanvas = AttachToLaunchScreen()) canvasUI = barCanvas;
}

void SignUpScreen::Update() {
    FollowPlaceholder(firstNameInputField.Get(), firstNamePlaceHolderText.Get(), str_PlaceHolderTextForFirstNameField,
                      warningText);
    FollowPlaceholder(lastNameInputField.Get(), lastNamePlaceHolderText.Get(), str_PlaceHolderTextForLastNameField,
                      warningText);

    engine::InputField* email = emailInputField.Get();
    FollowPlaceholder(email, emailPlaceHolderText.Get(), str_PlaceHolderTextForEmailField, warningText);
    // Warns only once the focus has left the field and something was typed, so a half-written
    // address brings no warning while the user is still typing.
    auto checkEmail = [&] {
        if (email && !email->IsFocused() && !email->GetText().empty() && !IsValidEmail(email->GetText()))
            ShowWarning(warningText.Get(), "Please enter a valid email");
    };
    checkEmail();

    engine::InputField* password = passwordInputField.Get();
    FollowPlaceholder(password, passwordPlaceHolderText.Get(), str_PlaceHolderTextForPasswordField, warningText);
    std::string message;
    // While the password has the focus the e-mail is checked once more, after the password's own
    // FollowPlaceholder call. The password itself is judged when the focus has left it, and an
    // empty one is passed over.
    if (password && password->IsFocused()) checkEmail();
    else if (password && !password->GetText().empty() && !ValidatePassword(password->GetText(), message))
        ShowWarning(warningText.Get(), message);

    engine::InputField* confirm = confirmPasswordInputField.Get();
    FollowPlaceholder(confirm, confirmPasswordPlaceHolderText.Get(), str_PlaceHolderTextForConfirmPassword, warningText);
    // Reaching the confirmation field tests the first password, and here an empty one warns too.
    // Whether the two passwords match is not tested until the sign-up tap.
    if (confirm && confirm->IsFocused() && !ValidatePassword(Typed(passwordInputField), message))
        ShowWarning(warningText.Get(), message);

    if (FollowPlaceholder(nickNameInputField.Get(), nickNamePlaceHolderText.Get(), str_PlaceHolderTextForNickName,
                          nickNameWarningText))
        StopAttention();
}

void SignUpScreen::SignUpButtonAction() {
    PlayTap();
    const LoginValidation::SignUpForm form{Typed(firstNameInputField), Typed(lastNameInputField), Typed(emailInputField),
                                           Typed(passwordInputField), Typed(confirmPasswordInputField)};
    // Any message stops the tap before a request is made. Register reads the fields again in the
    // same call, so it sends the values checked here.
    if (std::string message = LoginValidation::SignUpWarning(form); !message.empty()) {
        ShowWarning(warningText.Get(), message);
        return;
    }
    Register();
}

// Sends the form without checking it; SignUpButtonAction must have passed it first. When it
// returns early, neither the flag nor the spinner has been touched.
void SignUpScreen::Register() {
    SharedRoot* root = RootAccess::Of(gameManager);
    // One registration per tap: a second tap while it is out sends nothing.
    if (!root || !root->apiHandler || registerInFlight_) return;
    API::RegisterModel body;
    body.firstName = Typed(firstNameInputField);
    body.secondName = Typed(lastNameInputField);
    body.email = Typed(emailInputField);
    body.password = Typed(passwordInputField);
    // Names the guest in the request when the stored session has a guestId; otherwise the body's
    // guestId is left as constructed.
    if (auto session = API::TokenFiles::ReadToken(); session && !session->guestId.empty()) body.guestId = session->guestId;
    // Set before the request goes out and cleared on success and failure alike, so a failed
    // registration can be tried again.
    registerInFlight_ = true;
    StartSpinner();
    engine::Ref<SignUpScreen> self(this);
    // A copy of the sent address, so the analytics event still names it if the field is edited
    // before the answer comes.
    const std::string email = body.email;
    root->apiHandler->RegisterUser(body, false, [self, email](bool ok) {
        if (!self) return;
        self->registerInFlight_ = false;
        self->FireSignUp("Email", email, ok);
        self->StopSpinner();
        // Comes last because LoadLoginScreen destroys the panel. After a failure the panel stays
        // open with its fields as they were.
        if (ok) self->LoadLoginScreen(true);
    });
}

void SignUpScreen::FireSignUp(const char* through, const std::string& email, bool success) {
    AnalyticsManager::FireAnalyticsEvent("SignUp", {{"SignUpThrough", through},
                                                    {"Email", email},
                                                    {"Status", success ? "Success" : "Fail"}});
}

// Leaves the panel for the launch screen, and for its login panel when isExistingUser is true. The
// session token is deleted but the link token is not touched here; ExistingUserButtonAction
// deletes that one itself beforehand.
void SignUpScreen::LoadLoginScreen(bool isExistingUser) {
    API::TokenFiles::DeleteToken();
    PlayTap();
    // With no launch screen to return to, the panel is still destroyed.
    if (LaunchScreen* launch = launchScreenObj.Get()) {
        SetActive(launch->go_LaunchScreenPanel, true);
        if (isExistingUser) launch->ExistingUserButtonAction();
    }
    // The object goes away here, so callers make this their last step.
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
    SwitchTo(SceneType::HomeScene);
}

void SignUpScreen::OnFBLogin() { StartSocialSignIn(VeltraSN::Veltra_FB, signUp, false); }
void SignUpScreen::OnGPlusLogin() { StartSocialSignIn(VeltraSN::Veltra_GPlus, signUp, false); }
void SignUpScreen::OnAppleLogin() { StartSocialSignIn(VeltraSN::Veltra_Apple, signUp, false); }

// Receives the network's answer. It goes through two requests in turn, the social login and then
// the fetch of the user's record, and the second starts only if the first reports success.
void SignUpScreen::SocialNetworkingSingUp(ESocialNetworkType type, const SocialUserInfo* info) {
    const std::optional<API::SocialLoginModel> body = SocialLoginFor(type, info);
    // No body means there is nothing to send, so no event is fired and no picture is shown.
    if (!body) return;
    if (const auto* fb = std::get_if<FacebookUserInfo>(info); fb && fb->profilePicture) {
        ShowSocialPicture(fb->profilePicURL, type);
        // Facebook's picture counts as the user's choice, which SaveButtonAction accepts as an
        // avatar. Google's picture below is shown but not stored as a choice.
        selectedProfilePic = fb->profilePicURL;
    } else if (const auto* g = std::get_if<SNUserInfo>(info); g && g->profilePicture) {
        ShowSocialPicture(g->profilePicURL, type);
    }
    // Copied because LoadHomeView needs the profile when the nickname is saved, long after this
    // call has ended. The line relies on SocialLoginFor giving a body only when info is not null.
    userSocialData = *info;
    const std::string email = ProfileEmail(info);
    engine::Ref<SignUpScreen> self(this);
    SendSocialLogin(type, *body, [self, type, email](bool stored) {
        self->FireSignUp(Through(type), email, stored);
        SharedRoot* root = RootAccess::Of(self->gameManager);
        // The event above is fired for failures too. From here a failed login or a missing data
        // handler just ends the wait.
        if (!stored || !root || !root->dataHandler) {
            self->StopSpinner();
            return;
        }
        root->dataHandler->GetUpdatedUserDetails([self, type](const UserDetailsResponseModel* record) {
            if (self) self->OnSocialRecord(type, record);
        });
    });
}

// Stores the fetched record and picks the next step from it. With no record, the spinner stops and
// the form stays.
void SignUpScreen::OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* record) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (record && root && root->dataHandler) {
        root->dataHandler->SetLocalUserDetails(*record);
        // The nickname step is for a record that has a nickname and still has the source "Guest".
        // For example, nickname "Sam" with source "Guest" opens the step, while "Sam" with another
        // source goes to HomeScene if fav_team is set and to LoginScene if it is empty.
        if (record->nick_name.empty() || record->source != "Guest") {
            SwitchTo(record->fav_team.empty() ? SceneType::LoginScene : SceneType::HomeScene);
        } else {
            // LoadHomeView ignores any kind but Social, and it picks the attributes by
            // socialNetworkType, so both are set before the panel is shown.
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

// The picker opens on the choice made on this screen; if there is none, on the picture of the held
// record, or on an empty string.
void SignUpScreen::ProfileImageButtonAction() {
    std::string current = selectedProfilePic;
    if (current.empty())
        if (const UserDetailsResponseModel* record = HeldRecord()) current = record->profile_picture;
    OpenAvatarPicker(current, true);
}

// Saves only when a nickname was typed and an avatar counts as chosen; either miss ends the tap
// without a request.
void SignUpScreen::SaveButtonAction() {
    PlayTap();
    if (!NickNameTyped()) {
        StopSpinner();
        return;
    }
    const UserDetailsResponseModel* record = HeldRecord();
    // The picker writes the chosen picture into the record; a fresh choice counts too.
    if (!AvatarChosen((record && !record->profile_picture.empty()) || !selectedProfilePic.empty())) return;
    LoadHomeView(loginType);
}

// Builds the JSON text for the nickname save from its arguments alone, without reading the screen.
// The networks differ in which keys they send, and LoadHomeView later reads this same text back to
// update the local record.
std::string SignUpScreen::SocialAttributes(ESocialNetworkType network, const SocialUserInfo* profile,
                                           const UserDetailsResponseModel& record, const std::string& nickName,
                                           const std::string& referralCode, const std::string& chosenPicture) {
    using Keys = UserDetailsRequestKeys;
    platform::Json a = platform::Json::object();
    // Sent in lower case, so "ABC1" becomes "abc1". An empty code leaves the key out.
    const std::string referral = platform::Text::ToLower(referralCode);
    // Used for Facebook and Google; the last branch sends no onboarding keys.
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
        // Without a matching profile the names are sent as empty strings. The Apple branch leaves
        // the keys out instead.
        a[Keys::first_name] = fb ? fb->firstName : "";
        a[Keys::last_name] = fb ? fb->lastName : "";
        a[Keys::source] = SourceTypes::SOCIAL_SOURCE;
        onboarding();
        if (!referral.empty()) a[Keys::referred_uname] = referral;
        // A choice that contains FB_PROFILE_IMAGE_NAME is replaced by the address from
        // FB_PROFILE_IMAGE_URL; another choice is sent as it is.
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
        // Reads the record, not chosenPicture. LoadHomeView has already written a fresh choice
        // into the record for networks other than Facebook.
        a[Keys::profile_picture] = record.profile_picture;
        emailIfAny(g ? g->email : "");
        if (!referral.empty()) a[Keys::referred_uname] = referral;
    } else {
        const auto* apple = profile ? std::get_if<AppleIDCredential>(profile) : nullptr;
        if (!referral.empty()) a[Keys::referred_uname] = referral;
        // With the keys left out, the names in the held record survive the save, because
        // LoadHomeView overwrites only fields whose key is present.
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

// Sends the nickname save and, if it succeeds, stores the result locally and goes to HomeScene. A
// kind other than Social, a missing handler or a save still in flight makes it return without
// effect.
void SignUpScreen::LoadHomeView(API::ELoginType kind) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (kind != API::ELoginType::Social || !root || !root->apiHandler || saveInFlight_) return;
    UserDetailsResponseModel record;
    if (const UserDetailsResponseModel* held = HeldRecord()) record = *held;
    // For Facebook the record keeps its old picture here, and the choice travels as chosenPicture.
    // With "b.png" held and "a.png" chosen, Google sends "a.png" from the record, while Facebook
    // sends "a.png" from the argument.
    if (!selectedProfilePic.empty() && socialNetworkType != ESocialNetworkType::Facebook)
        record.profile_picture = selectedProfilePic;
    const std::string attributes =
        SocialAttributes(socialNetworkType, userSocialData ? &*userSocialData : nullptr, record,
                         Typed(nickNameInputField), Typed(referralCodeInputField),
                         selectedProfilePic.empty() ? record.profile_picture : selectedProfilePic);
    saveInFlight_ = true;
    if (socialNetworkType != ESocialNetworkType::Apple) StartSpinner();
    engine::Ref<SignUpScreen> self(this);
    // The callback takes its own copies of the attributes and the record, since the locals are
    // gone when the answer arrives.
    root->apiHandler->UpdateUserDetails(
        {{UserDetailsForm::kFieldName, attributes}}, "", "", "", [self, attributes, record](bool ok) {
            if (!self) return;
            self->saveInFlight_ = false;
            self->StopSpinner();
            SharedRoot* root = RootAccess::Of(self->gameManager);
            // A failed save leaves the nickname panel open, and the cleared flag lets the user try
            // again.
            if (!ok || !root) return;
            // The saved fields over the held record, so the level, coins and ids the save did not touch stay.
            UserDetailsResponseModel saved = record;
            platform::Json a;
            // Reading back the sent text gives the local record the values that went out,
            // including a replaced Facebook picture address.
            if (platform::ParseJson(attributes, a) && a.is_object()) {
                auto text = [&](const char* key, std::string& field) {
                    // A missing key or a value that is not a string leaves the field alone; an
                    // empty string does overwrite it.
                    if (auto it = a.find(key); it != a.end() && it->is_string()) field = it->get<std::string>();
                };
                text(UserDetailsRequestKeys::nick_name, saved.nick_name);
                text(UserDetailsRequestKeys::source, saved.source);
                text(UserDetailsRequestKeys::profile_picture, saved.profile_picture);
                text(UserDetailsRequestKeys::first_name, saved.first_name);
                text(UserDetailsRequestKeys::last_name, saved.last_name);
            }
            // Stored before the switch, so the new nickname and picture are in place when
            // HomeScene is requested.
            if (root->dataHandler) root->dataHandler->SetLocalUserDetails(saved);
            self->SwitchTo(SceneType::HomeScene);
        });
}

engine::Object* SignUpScreen::SpinnerParent() { return canvasUI ? canvasUI.Get() : GetObject()->Parent(); }
