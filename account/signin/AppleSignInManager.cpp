/*
 * Keeps the Apple user id in PlayerPrefs in step with the platform's Apple service. Start
 * registers for revocation and checks the id an earlier sign-in stored, Update drives the service
 * each frame, and a successful sign-in stores the new id before the profile goes to the screen.
 */
#include "account/signin/AppleSignInManager.h"

#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"

namespace {
platform::SocialSignIn& Apple() { return platform::Services::SocialLogin(platform::SocialProvider::Apple); }

void ForgetAppleUser() {
    platform::PlayerPrefs::DeleteKey(AppleSignInManager::kAppleUserIdKey);
    platform::PlayerPrefs::Save();
}
}  // namespace

void AppleSignInManager::Start() {
    if (!Apple().IsSupported()) return;
    // Update does nothing until this is set, so the service is not driven where Apple sign-in is
    // unsupported.
    hasManager_ = true;
    Apple().SetCredentialsRevokedCallback(ForgetAppleUser);
    if (!platform::PlayerPrefs::HasKey(kAppleUserIdKey)) return;
    Apple().GetCredentialState(platform::PlayerPrefs::GetString(kAppleUserIdKey, ""),
                               [](std::optional<platform::CredentialState> state, const std::string&) {
                                   // An empty state equals neither value, so a query that brings
                                   // no state leaves the stored id in place.
                                   if (state == platform::CredentialState::Revoked ||
                                       state == platform::CredentialState::NotFound)
                                       ForgetAppleUser();
                               });
}

void AppleSignInManager::Update() {
    if (hasManager_) Apple().Update();
}

void AppleSignInManager::SignInWithApple() {
    engine::Ref<AppleSignInManager> self(this);
    Apple().LoginWithReadPermissions({"fullName", "email"}, [self](const platform::SignInResult& result) {
        if (!self) return;
        // No answer to the screen: nothing of the screen's waits on a failed sign-in.
        if (result.status != platform::SignInStatus::Success) return;
        AppleIDCredential credential;
        credential.User = result.profile.userId;
        credential.givenName = result.profile.firstName;
        credential.familyName = result.profile.lastName;
        // One name part is enough. Apple supplies the name only on the first authorization, so
        // later sign-ins usually leave this false.
        credential.hasFullName = !credential.givenName.empty() || !credential.familyName.empty();
        credential.email = result.profile.email;
        credential.authorizationCode = result.profile.authorizationCode;
        platform::PlayerPrefs::SetString(kAppleUserIdKey, credential.User);
        platform::PlayerPrefs::Save();
        SocialUserInfo answer = credential;
        // The pointer is to a local, so a receiver that keeps the profile has to copy it.
        self->screens.Answer(ESocialNetworkType::Apple, &answer);
    });
}
