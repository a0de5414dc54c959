/*
 * Signs in with Google for the screen given to Login and turns each result into an answer: the
 * profile on success, null after a failure or a cancellation. sninfo keeps the latest profile and
 * is emptied when a sign-in does not succeed, while Logout leaves it as it is.
 */
#include "account/signin/GooglePlusManager.h"

#include "engine/Log.h"
#include "model/AppConfig.h"
#include "platform/services/Services.h"

namespace {
platform::SocialSignIn& Google() { return platform::Services::SocialLogin(platform::SocialProvider::Google); }
}  // namespace

// sninfo starts out holding an empty profile, so having a value does not yet mean that somebody
// signed in. Without an AppConfig the client id stays empty.
GooglePlusManager::GooglePlusManager() : sninfo(SNUserInfo{}) {
    if (const AppConfig* config = AppConfig::Instance()) configuration.WebClientId = config->googleWebClientId;
}

void GooglePlusManager::Login(engine::Object* screen, SocialAnswer answer, bool isLoginScreen) {
    screens.Clear();
    screens.Set(screen, std::move(answer), isLoginScreen);
    configuration.UseGameSignIn = false;
    configuration.RequestIdToken = true;
    // The kit's task ends on a thread of its own; the sandbox hands it to the main thread as the plugin does.
    Google().Login([this](const platform::SignInResult& result) { OnAuthenticationFinished(result); });
}

void GooglePlusManager::OnAuthenticationFinished(const platform::SignInResult& task) {
    if (task.status == platform::SignInStatus::Failed) {
        if (!task.error.empty())
            engine::Debug::Log("Got Error: " + std::to_string(task.errorStatus) + " " + task.error);
        else
            engine::Debug::Log("Got Unexpected Exception?!?");
        AuthFailed();
        return;
    }
    if (task.status == platform::SignInStatus::Cancelled) {
        engine::Debug::Log("Canceled");
        AuthFailed();
        return;
    }
    // Every status other than Failed and Cancelled arrives here and is treated as a success.
    SNUserInfo info;
    info.id = task.profile.userId;
    info.authToken = task.profile.accessToken;
    info.firstName = task.profile.firstName;
    info.lastName = task.profile.lastName;
    info.email = task.profile.email;
    sninfo = info;
    SocialUserInfo answer = info;
    screens.Answer(ESocialNetworkType::GPlus, &answer);
}

// The profile is dropped before the answer goes out, so a receiver that looks at sninfo finds
// none.
void GooglePlusManager::AuthFailed() {
    sninfo.reset();
    screens.Answer(ESocialNetworkType::GPlus, nullptr);
}

void GooglePlusManager::Logout() { Google().Logout(); }
