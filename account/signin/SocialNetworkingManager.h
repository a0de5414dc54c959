#pragma once

#include <string>

#include "app/social/FBManager.h"
#include "app/social/SocialUserInfo.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class AppleSignInManager;
class GooglePlusManager;

// The network chosen for the next sign-in.
enum class VeltraSN { Veltra_FB = 0, Veltra_GPlus = 1, Veltra_Apple = 2 };

// Routes sign-in and sign-out to the chosen network's adapter. One lives from
// the login scene on across scene changes.
class SocialNetworkingManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "SocialNetworkingManager";
    enum class LoginStatusCode { LoggingOut = 0, NotLoggedIn = 1, LoggedIn = 2, UserCancelled = 3,
                                 WaitingForConnection = 4, Initialized = 5 };

    VeltraSN currentActiveSN = VeltraSN::Veltra_FB;
    LoginStatusCode status = LoginStatusCode::NotLoggedIn;
    engine::Ref<AppleSignInManager> mAppleManagerInstance;

    // The one manager, looked up once among the loaded objects.
    static SocialNetworkingManager* Instance();
    // The manager, made with its Apple adapter when none exists yet.
    static SocialNetworkingManager* Ensure();
    // The adapters, made once per run on first use.
    static FBManager& Facebook();
    static GooglePlusManager& Google();

    // Starts the chosen network's sign-in; answer hears the outcome once.
    void Login(engine::Object* screen, SocialAnswer answer, bool isLoginScreen);
    void Logout();
};
