/*
 * Runs the root object's life: Awake settles which copy stays, Initialize builds or reuses the
 * long-lived parts, and OnDestroy takes them down. Initialize can be called again, since it makes
 * a part only where none is held. Callbacks given to other parts hold a Ref to the root and test
 * it before use, because they may fire after the root is gone. Update drives the one-second tick
 * of the daily reward countdown, and Logout clears the account's traces before it switches to the
 * login scene.
 */
#include "app/root/GameManager.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "app/screens/TopPanel.h"
#include "app/util/SpinnerHold.h"
#include "model/store/PackKinds.h"
#include "model/hunt/HuntRecords.h"
#include "app/alerts/AlertViewController.h"
#include "net/LaunchDownloads.h"

#include "app/root/FeatureHooks.h"
#include "app/social/FBManager.h"

#include <chrono>
#include <utility>

#include <cctype>
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "model/AppConfig.h"
#include "app/root/DataHandler.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/screens/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "app/vip/VIPManager.h"
#include "engine/ui/Text.h"

// Both are defined here, where DeepLinkManager is a complete type: the header only
// forward-declares it, and a unique_ptr member needs the full type to delete it.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// Looks the root up again when the cached one is gone or being destroyed. Duplicates are passed
// over, so a second copy from a reloaded scene can't take the first one's place; with no root left
// the result is null.
GameManager* GameManager::GetInstance() {
    static engine::Ref<GameManager> cached;
    if (cached && !cached->GetObject()->IsDestroying()) return cached.Get();
    cached = engine::Ref<GameManager>();
    for (GameManager* root : engine::Object::FindObjectsOfType<GameManager>(true)) {
        if (root->duplicate_ || root->GetObject()->IsDestroying()) continue;
        cached = root;
        break;
    }
    return cached.Get();
}

void GameManager::Awake() {
    engine::DontDestroyOnLoad(GetObject());
    int roots = 0;
    // This copy is counted as well, its own duplicate_ still being false, so 2 means that an
    // earlier root is alive.
    for (GameManager* root : engine::Object::FindObjectsOfType<GameManager>(true))
        if (!root->duplicate_ && !root->GetObject()->IsDestroying()) ++roots;
    if (roots >= 2) {
        // A reloaded intro scene brings a second copy; the first keeps its state.
        duplicate_ = true;
        engine::Destroy(GetObject());
        return;
    }
    if (engine::Engine* eng = engine::Engine::Current()) ownSounds_.LoadClips(eng->GetResources());
    soundManager = &ownSounds_;
}

void GameManager::OnEnable() {
    if (duplicate_ || enabledOnce_) return;
    enabledOnce_ = true;
    // Written only when missing, so a stored choice is kept.
    if (!platform::PlayerPrefs::HasKey("Sound")) platform::PlayerPrefs::SetInt("Sound", 1);
    if (!platform::PlayerPrefs::HasKey("Music")) platform::PlayerPrefs::SetInt("Music", 1);
}

// The time stamp request near the end needs the API handler and the data handler set up before it.
// On a repeated call the held parts stay, while the daily reward status and the pack war packs are
// dropped.
void GameManager::Initialize() {
    platform::Services::Engagement().Initialize(platform::Json::object());
    StartCloudService();
    if (!platform::PlayerPrefs::HasKey(kOnboardPopUpKey)) platform::PlayerPrefs::SetInt(kOnboardPopUpKey, 0);
    dailyRewardStatus.reset();

    if (!vipManager) {
        VIPManager* found = engine::Object::FindObjectOfType<VIPManager>(true);
        vipManager = found ? found : GetObject()->AddComponent<VIPManager>();
    }
    if (!sceneController) sceneController = std::make_unique<SceneController>();
    if (!deepLinkManager) {
        engine::Ref<GameManager> self(this);
        DeepLinkManager::Root links;
        links.logout = [self] {
            if (self) self->Logout();
        };
        links.isRegisteredUser = [self] { return self && self->IsRegisteredUser(); };
        links.clearPayload = [self] {
            if (self) self->payLoadData.clear();
        };
        links.sceneController = [self]() -> SceneController* { return self ? self->sceneController.get() : nullptr; };
        deepLinkManager = std::make_unique<DeepLinkManager>(std::move(links));
    }

    API::APIHandler* api = API::APIHandler::FindOrCreate();
    // A repeated call with the same handler adds no subscription, as a second one would raise two
    // alerts for one lost connection. When the handler has changed, the old subscriptions go
    // first.
    if (apiHandler.Get() != api) {
        disconnectSub_.Remove();
        connectSub_.Remove();
        apiHandler = api;
        engine::Ref<GameManager> self(this);
        disconnectSub_ = api->OnInternectDisconnect.Add([self](int64_t code, std::string error) {
            if (self) self->OnInternectDisconnect(code, error);
        });
        connectSub_ = api->OnInternectConnected.Add([self] {
            if (self) self->OnInternectConnected();
        });
    }

    if (FeatureHooks* hooks = &FeatureHooks::Current()) {
        // Once the list exists, later calls refresh it, and only while a token is stored.
        if (!achievementController && hooks->createAchievements) achievementController = hooks->createAchievements(*this);
        else if (achievementController && API::TokenFiles::HasToken() && hooks->refreshAchievements)
            hooks->refreshAchievements(*achievementController, *this);
    }

    if (dataHandler) dataHandler->Initialize(this);
    else dataHandler = std::make_shared<DataHandler>(this);

    dataHandler->timestamps = TimeStamps::Read();
    TimeStamps::RootServices services;
    services.apiHandler = apiHandler;
    engine::Ref<GameManager> self(this);
    services.setAllTeams = [self](std::vector<TeamDetailsModel> teams) {
        if (self) self->allTeams = std::move(teams);
    };
    dataHandler->timestamps->GetLatestTimeStamps(std::move(services));

    isInstalize = true;
    packWarPacks.clear();
}

// Without an AppConfig a default-made one supplies the values, so Initialize is still called.
void GameManager::StartCloudService() {
    const AppConfig* config = AppConfig::Instance();
    const AppConfig none;
    const AppConfig& settings = config ? *config : none;
    platform::PushMessaging& cloud = platform::Services::Push();
    cloud.Initialize({{"apiKey", settings.cloudApiKey},
                      {"appId", settings.cloudAppId},
                      {"projectId", settings.cloudProjectId},
                      {"storageBucket", settings.cloudStorageBucket}});
    // Nothing waits for the check; a missing dependency is only worth a line in the log.
    cloud.CheckDependencies([](const std::string& status) {
        if (status != "available") engine::Debug::LogError("cloud service dependencies: " + status);
    });
}

void GameManager::OnPauseFacebookSettings(bool pauseStatus) {
    if (pauseStatus) return;
    platform::SocialSignIn& facebook = platform::Services::SocialLogin(platform::SocialProvider::Facebook);
    if (facebook.IsInitialized()) {
        facebook.ActivateApp();
        return;
    }
    // Activation has to wait for initialization, so on first use it runs from the completion
    // callback, which looks the service up again and captures nothing.
    facebook.Initialize([] { platform::Services::SocialLogin(platform::SocialProvider::Facebook).ActivateApp(); });
}

namespace {
// Runs f on the permission flow when one is found and does nothing otherwise, so the forwards
// below need no check of their own.
template <class F>
void WithPermissionFlow(F&& f) {
    if (StoragePermissionFlow* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>(true)) f(*flow);
}
}  // namespace

void GameManager::LoadPermissionPopUp() {
    WithPermissionFlow([](StoragePermissionFlow& f) { f.LoadPermissionPopUp(); });
}
void GameManager::CheckAndAskForPermission() {
    WithPermissionFlow([](StoragePermissionFlow& f) { f.CheckAndAskForPermission(); });
}
void GameManager::PermissionCallBack(bool value) {
    WithPermissionFlow([value](StoragePermissionFlow& f) { f.PermissionCallBack(value); });
}
void GameManager::OnAcceptPermissionPopUp() {
    WithPermissionFlow([](StoragePermissionFlow& f) { f.OnAcceptPermissionPopUp(); });
}
void GameManager::GoToAppDetails() {
    WithPermissionFlow([](StoragePermissionFlow& f) { f.GoToAppDetails(); });
}

// Case doesn't matter: "2", "special" and "SPECIAL" all give special. Any other text leaves the
// current theme as it is.
void GameManager::SetThemeType(const std::string& type) {
    const std::string name = platform::Text::ToLower(type);
    if (name == "1" || name == "regular") themeType = EThemeType::regular;
    else if (name == "2" || name == "special") themeType = EThemeType::special;
}

// The VIP manager and the UI are tested first, so logging out also works while they don't exist.
// The scene switch comes last, after the tokens are deleted.
void GameManager::Logout() {
    if (vipManager) vipManager->ClearForLogout();
    UIManager* ui = UIManager::Instance();
    if (ui) ui->LogoutAction();
    API::TokenFiles::DeleteToken();
    // A kept guest link would hand that guest's progress to whoever logs in next on this device.
    API::TokenFiles::DeleteLinkToken();
    // This picture has one fixed file name whichever account uses it, and SetProfilePic shows an
    // existing file without downloading. Left in place, it would appear as the next user's
    // picture.
    if (AppConfig* config = AppConfig::Instance())
        if (auto picture = platform::SafeJoin(config->ProfilePicsPath(), FBManager::FB_PROFILE_IMAGE_NAME))
            platform::Files::Remove(*picture);
    platform::PlayerPrefs::DeleteKey(kOnboardPopUpKey);
    if (FeatureHooks* hooks = &FeatureHooks::Current(); hooks && hooks->socialLogout) hooks->socialLogout();
    if (ui && ui->alertViewController) ui->alertViewController->ClearAlertQueue();
    SwitchScene(SceneType::LoginScene);
}

// Makes the controller on demand, because a logout can come before Initialize has run.
void GameManager::SwitchScene(SceneType scene) {
    if (!sceneController) sceneController = std::make_unique<SceneController>();
    sceneController->SwitchScene(scene);
}

void GameManager::Update() {
    if (duplicate_) return;
    timeDelta += engine::Time::deltaTime;
    if (timeDelta <= 1.0f) return;
    timeDelta = 0;
    TickOneSecond();
}

// Counts the reward time down by one second, borrowing from minutes and then hours: 1:00:00
// becomes 0:59:59, and 0:00:01 becomes 0:00:00, which sets isClaimOn in the same tick. Without a
// status only elapsedTime moves.
void GameManager::TickOneSecond() {
    if (dailyRewardStatus) {
        RemainingHours& t = dailyRewardStatus->remainingTime;
        if (t.h > 0 || t.m > 0 || t.s > 0) {
            --t.s;
            if (t.s < 0) {
                if (t.m > 0) {
                    --t.m;
                    t.s = 59;
                } else if (t.h > 0) {
                    --t.h;
                    t.m = 59;
                    t.s = 59;
                }
            }
        }
        // Nothing left to borrow from (a negative remainder from a reply included): the time is up.
        if (t.h <= 0 && t.m <= 0 && t.s <= 0) {
            t = RemainingHours{0, 0, 0};
            dailyRewardStatus->isClaimOn = true;
        }
    }
    elapsedTime += 1;
}

void GameManager::OnInternectDisconnect(int64_t, const std::string& error) {
    API::AlertRequest alert;
    alert.title = API::ShellHooks::GetText("NoInternet");
    alert.description = error;
    alert.buttonTitles = {platform::Text::ToUpper(API::ShellHooks::GetText("Ok"))};
    alert.buttonTapped = [](bool) {};
    API::ShellHooks::QueueAlert(std::move(alert));
}

// A duplicate leaves at once, since ShellRoot::Reset would otherwise clear state the surviving
// root still uses. The subscriptions are removed before the API handler that raises their events
// is destroyed.
void GameManager::OnDestroy() {
    if (duplicate_) return;
    dataHandler.reset();
    disconnectSub_.Remove();
    connectSub_.Remove();
    if (apiHandler) engine::Destroy(apiHandler->GetObject());
    apiHandler = engine::Ref<API::APIHandler>();
    OnStartGame.RemoveAll();
    ShellRoot::Reset();
}
