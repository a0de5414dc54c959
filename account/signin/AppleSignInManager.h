#pragma once

#include "app/social/SocialUserInfo.h"
#include "engine/Component.h"

// The Apple adapter, a scene component: where the device offers Apple sign-in it
// forgets a stored Apple user id whose credential was revoked or is gone, runs
// the service's callbacks every frame and signs in with the Apple ID.
class AppleSignInManager : public engine::Behaviour {
public:
    static constexpr const char* kAppleUserIdKey = "AppleUserId";

    SocialScreens screens;

    void SetScreen(engine::Object* screen, SocialAnswer answer, bool isLoginScreen) {
        screens.Set(screen, std::move(answer), isLoginScreen);
    }
    void SignInWithApple();
    bool HasAuthManager() const { return hasManager_; }

    void Start() override;
    void Update() override;

private:
    bool hasManager_ = false;
};
