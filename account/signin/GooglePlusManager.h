#pragma once

#include <optional>
#include <string>

#include "app/social/SocialUserInfo.h"

namespace platform {
struct SignInResult;
}

// The Google adapter: signs in with the app's web client id and answers the
// screen with the Google profile (user id, ID token, names, e-mail; no picture).
class GooglePlusManager {
public:
    struct Configuration {
        bool RequestAuthCode = true;
        bool RequestEmail = true;
        bool RequestIdToken = true;
        bool UseGameSignIn = false;
        std::string WebClientId;
    };

    GooglePlusManager();

    Configuration configuration;
    SocialScreens screens;
    std::optional<SNUserInfo> sninfo;

    void Login(engine::Object* screen, SocialAnswer answer, bool isLoginScreen);
    void OnAuthenticationFinished(const platform::SignInResult& task);
    void AuthFailed();
    void Logout();
};
