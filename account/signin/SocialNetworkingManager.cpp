/*
 * Routes sign-in and sign-out to the Facebook, Google or Apple adapter named by currentActiveSN,
 * which must be set before Login or Logout. The manager lives on an engine object and is cached in
 * a RunState tied to the engine run. That state also owns the Facebook and Google adapters, while
 * the Apple adapter is a component on the manager's object. Ensure creates the manager when
 * Instance finds none.
 */
#include "account/signin/SocialNetworkingManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "account/signin/AppleSignInManager.h"
#include "account/signin/GooglePlusManager.h"
#include "app/root/DontDestroy.h"
#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"
#include "platform/services/Services.h"

namespace {
// The manager and the adapters of this engine run; a new run starts afresh.
struct RunState {
    explicit RunState(engine::Engine&) {}
    engine::Ref<SocialNetworkingManager> manager;
    std::unique_ptr<FBManager> facebook;
    std::unique_ptr<GooglePlusManager> google;
};
}  // namespace

// Null when there is no engine run or no manager in it. A found manager is remembered, and the
// search runs again whenever the stored Ref is empty.
SocialNetworkingManager* SocialNetworkingManager::Instance() {
    RunState* run = engine::PerEngine<RunState>::Get();
    if (!run) return nullptr;
    if (!run->manager) run->manager = engine::Object::FindObjectOfType<SocialNetworkingManager>(true);
    return run->manager.Get();
}

SocialNetworkingManager* SocialNetworkingManager::Ensure() {
    if (SocialNetworkingManager* manager = Instance()) return manager;
    engine::Object* o = engine::Object::Create(kObjectName);
    o->AddComponent<DontDestroy>();
    auto* manager = o->AddComponent<SocialNetworkingManager>();
    // Set here, so a manager added by other means has no Apple adapter unless it is assigned
    // there; Login handles that case.
    manager->mAppleManagerInstance = o->AddComponent<AppleSignInManager>();
    // Without a run the manager is still created and returned, but not remembered.
    if (RunState* run = engine::PerEngine<RunState>::Get()) run->manager = manager;
    return manager;
}

FBManager& SocialNetworkingManager::Facebook() {
    RunState* run = engine::PerEngine<RunState>::Get();
    // The return type is a reference, so a call without an engine run still needs an object to
    // give back. This one outlives the runs and has no download function.
    static FBManager none;
    if (!run) return none;
    // Created on first use and kept for the run, so later calls reach the same adapter and its
    // state.
    if (!run->facebook)
        run->facebook = std::make_unique<FBManager>([](const std::string& url, const std::string& folder,
                                                       const std::string& fileName,
                                                       std::function<void(std::shared_ptr<const engine::Sprite>)> done) {
            ShellRoot::DownloadFile(url, folder, fileName, std::move(done));
        });
    return *run->facebook;
}

GooglePlusManager& SocialNetworkingManager::Google() {
    RunState* run = engine::PerEngine<RunState>::Get();
    static GooglePlusManager none;
    if (!run) return none;
    if (!run->google) run->google = std::make_unique<GooglePlusManager>();
    return *run->google;
}

// Passes the screen and its callback to the active adapter. The callback is moved, so it must not
// be used here after the hand-over.
void SocialNetworkingManager::Login(engine::Object* screen, SocialAnswer answer, bool isLoginScreen) {
    switch (currentActiveSN) {
        case VeltraSN::Veltra_FB: {
            FBManager& facebook = Facebook();
            // The adapter is initialised before it receives the screen and the callback.
            facebook.Init();
            facebook.SetScreen(screen, std::move(answer), isLoginScreen);
            break;
        }
        case VeltraSN::Veltra_GPlus: Google().Login(screen, std::move(answer), isLoginScreen); break;
        case VeltraSN::Veltra_Apple:
            if (AppleSignInManager* apple = mAppleManagerInstance.Get()) {
                apple->SetScreen(screen, std::move(answer), isLoginScreen);
                apple->SignInWithApple();
            } else if (answer) {
                // Without the adapter nothing would ever answer the waiting screen.
                answer(ESocialNetworkType::Apple, nullptr);
            }
            break;
    }
}

// Google is signed out without a check. Facebook is signed out only if the service reports a
// login, and that is the one case that changes status. For Apple there is no step to take.
void SocialNetworkingManager::Logout() {
    switch (currentActiveSN) {
        case VeltraSN::Veltra_GPlus: Google().Logout(); break;
        case VeltraSN::Veltra_FB:
            if (platform::Services::SocialLogin(platform::SocialProvider::Facebook).IsLoggedIn()) {
                Facebook().Logout();
                status = LoginStatusCode::LoggingOut;
            }
            break;
        case VeltraSN::Veltra_Apple: break;
    }
}
