#include "app/root/GameManager.h"

#include "app/root/FeatureHooks.h"
#include "model/store/PackKinds.h"
#include "app/social/FBManager.h"

#include <chrono>
#include <utility>

#include "app/alerts/AlertViewController.h"
#include "app/screens/NavigationController.h"
#include "app/util/SpriteReturn.h"
#include "engine/Texture.h"
#include "net/NetworkCheck.h"
#include <cctype>
#include "app/analytics/AnalyticsManager.h"
#include "app/screens/SceneHandler.h"
#include "engine/Resources.h"
#include "app/billing/Purchase.h"
#include "model/store/StoreRecords.h"
#include "model/AppConfig.h"
#include "app/root/DataHandler.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/root/HomeServices.h"
#include "app/localization/LocalizationManager.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"
#include "model/TimeCalculation.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "net/LaunchDownloads.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "model/account/AccountRecords.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "app/vip/VIPManager.h"
#include "app/vip/VIPNotices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/hunt/HuntRecords.h"
#include "platform/image/ImageDecoder.h"
#include "model/trade/TradeRecords.h"

namespace {
// Kinds a guest is sent home for instead of their target.
bool IsRegisteredOnlyTarget(const std::string& kind) {
    static const char* const kinds[] = {"game_Completed", "contest_Start", "contest_Winner", "contest_Rewards",
                                        "season_Rewards", "season_Winner", "trade_Bid", "trade_Request",
                                        "trade_Reject", "trade_Success", "follow", "friend", "case_breaker_live",
                                        "case_breaker_active", "case_breaker_completed", "case_breaker_help"};
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

bool ActiveSceneIs(SceneType scene) {
    engine::Engine* eng = engine::Engine::Current();
    engine::Scene* active = eng ? eng->Scenes().GetActiveScene() : nullptr;
    return active && active->BuildIndex() == static_cast<int>(scene);
}
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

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
    ConnectRoot();
}

void GameManager::OnEnable() {
    if (duplicate_ || enabledOnce_) return;
    enabledOnce_ = true;
    if (!platform::PlayerPrefs::HasKey("Sound")) platform::PlayerPrefs::SetInt("Sound", 1);
    if (!platform::PlayerPrefs::HasKey("Music")) platform::PlayerPrefs::SetInt("Music", 1);
}

void GameManager::ConnectRoot() {
    engine::Ref<GameManager> self(this);
    ShellRoot& shell = ShellRoot::Current();
    shell.soundManager = [self]() -> PlaySoundManager* { return self ? self->soundManager : nullptr; };
    shell.sceneController = [self]() -> SceneController* { return self ? self->sceneController.get() : nullptr; };
    shell.isVIPEnabled = [self] { return self && self->vipManager && self->vipManager->isUserVIPEnabled; };
    shell.isSpecialTheme = [self] { return self && self->themeType == EThemeType::special; };

    API::ShellHooks& hooks = API::ShellHooks::Current();
    hooks.logout = [self] {
        if (self) self->Logout();
    };
    hooks.region = [self] { return self && !self->region.empty() ? self->region : std::string("English"); };
    hooks.signedInUserId = [self] {
        return self && self->dataHandler && self->dataHandler->userDataModel ? self->dataHandler->userDataModel->user_id
                                                                             : std::string();
    };
    hooks.isUserVIPEnabled = [self] { return self && self->vipManager && self->vipManager->isUserVIPEnabled; };
    hooks.goHome = [self] {
        if (self && self->sceneController) self->sceneController->SwitchScene(SceneType::HomeScene);
    };
    hooks.stopLoadingSpinner = [self] {
        if (self) self->StopLoadingSpinner();
    };

    HomeServices& home = HomeServices::Current();
    home.startLoadingSpinner = [self] {
        SceneHandler* handler = ShellRoot::GetSceneHandler();
        if (self && handler && handler->topCanvas) self->StartLoadingSpinner(handler->topCanvas.Get());
    };
    home.stopLoadingSpinner = [self] {
        if (self) self->StopLoadingSpinner();
    };
    home.downloadFile = [self](const std::string& url, const std::string& folder, const std::string& fileName,
                               HomeServices::SpriteHandler done) {
        if (!self) {
            if (done) done(nullptr);
            return;
        }
        self->DownloadFile(url, folder, fileName, nullptr, [done](std::shared_ptr<engine::Sprite> sprite) {
            if (done) done(std::move(sprite));
        });
    };
    home.userId = [self] {
        return self && self->dataHandler && self->dataHandler->userDataModel ? self->dataHandler->userDataModel->user_id
                                                                             : std::string();
    };
    home.switchScreen = [self](const Others& payload) {
        if (self && self->deepLinkManager) self->deepLinkManager->SwitchScreen(payload);
    };
    home.isRegisteredUser = [self] { return self && self->IsRegisteredUser(); };
    home.createOnboardingAlert = [self](const std::string& title, const std::string& text, bool withImage) {
        if (self) self->CreateOnboardingAlert(title, text, withImage);
    };
    home.setStoreDriven = [self](const std::string& how) {
        if (self) self->storeDriven = how;
    };
    home.showPacksPopUp = [self](const std::string& collectionId) {
        if (self) self->ShowPopUp(collectionId, true, EPackType::Regular, nullptr, nullptr, CoverType::none);
    };
    home.onBoarding = [self] {
        return self && self->dataHandler && self->dataHandler->userDataModel ? self->dataHandler->userDataModel->on_boarding
                                                                             : 1;
    };
}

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
    if (!deepLinkManager) deepLinkManager = std::make_unique<DeepLinkManager>();

    API::APIHandler* api = API::APIHandler::FindOrCreate();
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

    if (FeatureHooks* hooks = FeatureHooks::Get()) {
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
}

void GameManager::StartCloudService() {
    // The options are settings of the build; the service reports on its own.
    platform::Services::Push().Initialize({});
}

void GameManager::StartGame() {
    NotificationManager* push = NotificationManager::Instance();
    if (push) push->isInitialized = true;
    platform::PlayerPrefs::SetString(kGameVersionKey, platform::Device::Info().appVersion);
    TimeCalculation::GameStartLocalTimeStamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (push) push->DidLaunchedFromRemoteNotification();
    std::optional<API::TokenModel> token = API::TokenFiles::ReadToken();
    if (token && token->isLoggedIn) {
        RequestStartupUserRecord(*token);
        isGameLaunchedSuccessfully = true;
        return;
    }
    if (token) DownloadAvatarImages();
    SwitchScene(SceneType::LoginScene);
    isGameLaunchedSuccessfully = true;
}

void GameManager::RequestStartupUserRecord(const API::TokenModel& token) {
    engine::Ref<GameManager> self(this);
    apiHandler->GetUserDetails([self, token](bool ok, const UserDetailsResponseModel& record) {
        if (self) self->OnStartupUserRecord(ok, record, token);
    });
}

void GameManager::OnStartupUserRecord(bool ok, const UserDetailsResponseModel& record, const API::TokenModel& token) {
    ++startupAttempts;
    DownloadAvatarImages();
    const bool routed = ok && RouteUserRecord(record, token);
    if (deepLinkManager) deepLinkManager->IsInitialized = true;
    if (!routed) ShowStartupFailure();
}

bool GameManager::RouteUserRecord(const UserDetailsResponseModel& record, const API::TokenModel& token) {
    _userIdForVideoAds = record.user_id;
    if (!record.nick_name.empty() && record.source != "Guest" && record.on_boarding == 1) {
        dataHandler->userDataModel = record;
        platform::Services::InstallAttribution().SetCustomerUserId(record.user_id);
        if (CanLoadHome(false) || !GameFinishLoading()) SwitchScene(SceneType::HomeScene);
        return true;
    }
    if (record.on_boarding == 0) {
        const int32_t stage = record.on_boarding_stage;
        LoadOnboardingSteps(record);
        return stage >= 0 && stage <= 4;
    }
    if (record.on_boarding != 1) return false;
    if (record.nick_name.empty() && token.guestId.empty() && record.type == "GUEST") {
        SwitchScene(SceneType::LoginScene);
        return true;
    }
    if (!token.guestId.empty()) {
        if (!token.isSignedUp && token.isGuestGameSession) {
            dataHandler->userDataModel = record;
            if (CanLoadHome(true) || !GameFinishLoading()) SwitchScene(SceneType::HomeScene);
        } else {
            SwitchScene(SceneType::LoginScene);
        }
        return true;
    }
    if (!record.nick_name.empty() && record.source == "Guest") {
        SwitchScene(SceneType::LoginScene);
        return true;
    }
    return false;
}

void GameManager::ShowStartupFailure() {
    API::AlertRequest alert;
    alert.title = API::ShellHooks::GetText("NoInternet");
    alert.description = API::ShellHooks::GetText("CheckYourInternet");
    alert.buttonTitles = {platform::Text::ToUpper(API::ShellHooks::GetText("Ok"))};
    engine::Ref<GameManager> self(this);
    alert.buttonTapped = [self](bool) {
        // Only while the launch bar still waits: a logout may have moved on already.
        if (!self || !ActiveSceneIs(SceneType::Launch)) return;
        std::optional<API::TokenModel> token = API::TokenFiles::ReadToken();
        if (token && token->isLoggedIn) self->RequestStartupUserRecord(*token);
        else self->SwitchScene(SceneType::LoginScene);
    };
    API::ShellHooks::QueueAlert(std::move(alert));
}

void GameManager::onAppOpenAttribution(const std::string& result) {
    if (!result.empty()) payLoadData = result;
}

void GameManager::OnEngagementAction(const std::string& callbackText) {
    if (!deepLinkManager || callbackText.empty()) return;
    platform::Json parsed;
    if (!platform::ParseJson(callbackText, parsed) || !parsed.is_object() || !parsed.contains("deepLink")) return;
    const platform::Json& link = parsed["deepLink"];
    payLoadData = link.is_string() ? link.get<std::string>() : platform::DumpJson(link);
    GameFinishLoading();
}

bool GameManager::CanLoadHome(bool isGuestUser) const {
    if (payLoadData.empty()) return true;
    std::optional<Others> payload = platform::FromJson<Others>(payLoadData);
    if (!payload) return true;
    if (!isGuestUser) return false;
    return IsRegisteredOnlyTarget(payload->t);
}

bool GameManager::GameFinishLoading() {
    if (!isInstalize || !dataHandler || !dataHandler->userDataModel || !API::TokenFiles::HasToken() ||
        dataHandler->userDataModel->on_boarding != 1 || payLoadData.empty() || !deepLinkManager)
        return false;
    std::string payload = std::move(payLoadData);
    payLoadData.clear();
    // Pending payloads come from outside the app: launch intents, links, campaigns.
    return deepLinkManager->LoadPayLoadData(payload, DeepLinkManager::Origin::Outside);
}

void GameManager::LoadOnboardingSteps(const UserDetailsResponseModel& userData) {
    static const SceneType scenes[] = {SceneType::LoginScene, SceneType::HomeScene, SceneType::StoreScene,
                                       SceneType::HomeScene, SceneType::TradeScene};
    const int32_t stage = userData.on_boarding_stage;
    if (stage < 0 || stage > 4) return;
    if (stage > 0 && dataHandler) dataHandler->userDataModel = userData;
    SwitchScene(scenes[stage]);
}

void GameManager::DownloadAvatarImages() {
    if (isAvatarsAPICalled || !apiHandler) return;
    isAvatarsAPICalled = true;
    engine::Ref<GameManager> self(this);
    apiHandler->GetProfilePics([self](bool ok, const AvatarDataResponseModel& data) {
        if (!ok || !self) return;
        self->TradeCost = data.feature_trade_cost;
        for (const AvatarCoin& coin : data.coin) {
            if (coin.role != "Regular") continue;
            self->SignUpCoins = coin.coins;
            break;
        }
        if (data.m_dt != platform::PlayerPrefs::GetString(kAvatarTimestampKey, "0")) {
            platform::PlayerPrefs::SetString(kAvatarTimestampKey, data.m_dt);
            platform::PlayerPrefs::Save();
        }
    });
}

bool GameManager::IsRegisteredUser() const {
    if (!dataHandler || !dataHandler->userDataModel) return false;
    const UserDetailsResponseModel& user = *dataHandler->userDataModel;
    if (user.on_boarding == 1 && user.source == "Guest") return false;
    return user.on_boarding != 0;
}

void GameManager::CreateOnboardingAlert(const std::string& _Title, const std::string& _Description, bool _EnableImage) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    auto model = std::make_shared<AlertModel>();
    model->path = "Prefabs/Alerts/OnboardigAlertView";
    model->alertType = AlertType::Confirmation;
    model->title = _Title;
    model->description = _Description;
    model->isImageRequired = _EnableImage;
    model->buttonTitles = {"GuestUser", "SignUp"};
    engine::Ref<GameManager> self(this);
    model->buttonTapped = [self](bool signUp) {
        AnalyticsManager::FireAnalyticsEvent("PreferredStatus", {{"Action", std::string(signUp ? "SignUp" : "ContinueAsGuest")}});
        if (!self) return;
        if (signUp) {
            if (UIManager* manager = UIManager::Instance()) manager->LogoutAction();
            self->SwitchScene(SceneType::LoginScene);
        } else if (self->dataHandler && self->dataHandler->userDataModel) {
            self->dataHandler->userDataModel->on_boarding = 1;
        }
    };
    ui->alertViewController->CreateAlert(model);
}

void GameManager::OnPasswordChanged(const std::string& message) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    auto model = std::make_shared<AlertModel>();
    model->alertType = AlertType::Information;
    model->title = "Password Changed";
    model->description = message;
    model->buttonTitles = {"OK"};
    engine::Ref<GameManager> self(this);
    model->buttonTapped = [self](bool) {
        if (self) self->Logout();
    };
    ui->alertViewController->CreateAlert(model);
}

void GameManager::EnableVIP(int32_t vipExpiryTime) {
    if (vipExpiryTime <= 0 || !vipManager) return;
    const int32_t days = vipExpiryTime / 86400;
    const int32_t hours = (vipExpiryTime % 86400) / 3600;
    const int32_t minutes = (vipExpiryTime % 3600) / 60;
    const int32_t secs = vipExpiryTime % 60;
    vipManager->StartVIPTime(hours, minutes, secs, days, true);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    if (!handler || !handler->topCanvas || !eng) return;
    if (auto prefab = eng->GetResources().Load<engine::Prefab>(VIPPopUp::kPrefab))
        engine::Instantiate(*prefab, handler->topCanvas.Get());
}

void GameManager::SetThemeType(const std::string& type) {
    const std::string name = platform::Text::ToLower(type);
    if (name == "1" || name == "regular") themeType = EThemeType::regular;
    else if (name == "2" || name == "special") themeType = EThemeType::special;
}

void GameManager::InitializeIAP(std::function<void(bool)> callback) {
    Purchase* purchase = Purchase::Instance();
    if (purchase && purchase->IsInitialized()) {
        if (callback) callback(true);
        return;
    }
    if (!API::TokenFiles::HasToken() || !apiHandler) {
        if (callback) callback(false);
        return;
    }
    apiHandler->GetAllIAPItems(true, [callback](bool ok, const std::vector<IAPBundle>& bundles) {
        std::vector<InAppPurchaseModel> list;
        if (ok)
            for (const IAPBundle& bundle : bundles)
                if (!bundle.app_bundle.empty()) list.push_back({bundle.app_bundle, bundle.item_id, bundle.product_type});
        Purchase* store = Purchase::Instance();
        // Without the wrapper there is no store to start: report it so the launch goes on.
        if (!store) {
            if (callback) callback(false);
            return;
        }
        store->Initialize(std::move(list), callback);
    });
}

void GameManager::CallDailyBonusRemainingTimeAPI() {
    if (!apiHandler) return;
    engine::Ref<GameManager> self(this);
    apiHandler->GetDailyRewardsRemainingTime(
        [self](bool ok, const RemainingHours& left, int32_t reward, const std::string& type) {
            if (!ok || !self) return;
            DailyRewardsStatus status;
            status.remainingTime = left;
            status.reward_value = reward;
            status.reward_type = type;
            status.isClaimOn = left.h <= 0 && left.m <= 0 && left.s < 1;
            self->dailyRewardStatus = status;
            self->OnDailyBonusChanged.Raise(*self->dailyRewardStatus);
        });
}

void GameManager::CallDailyBonusUpdateAPI(std::function<void(const DailyRewardsStatus&)> callback) {
    if (!apiHandler) return;
    if (SceneHandler* handler = ShellRoot::GetSceneHandler(); handler && handler->topCanvas)
        StartLoadingSpinner(handler->topCanvas.Get());
    engine::Ref<GameManager> self(this);
    apiHandler->UpdateDailyRewards(true, [self, callback](bool ok, const RemainingHours& left, int32_t reward) {
        API::ShellHooks::StopLoadingSpinner();
        if (!ok || !self) return;
        if (!self->dailyRewardStatus) self->dailyRewardStatus = DailyRewardsStatus{};
        self->dailyRewardStatus->remainingTime = left;
        self->dailyRewardStatus->isClaimOn = false;
        self->dailyRewardStatus->reward_value = reward;
        self->OnDailyBonusChanged.Raise(*self->dailyRewardStatus);
        if (callback) callback(*self->dailyRewardStatus);
    });
}

void GameManager::SetLocalNotificationForRewards(float time) {
    if (totalsecounds < 0) totalsecounds = time;
}

void GameManager::SendContestRankAnalytics() {
    if (user_rank <= 0) return;
    AnalyticsManager::FireUserSeasonalPosition(user_rank);
    user_rank = 0;
}

void GameManager::ShowPopUp(const std::string& collection_id, bool isChaseCard, EPackType packType,
                            engine::Object* parent, std::function<void()> callback, CoverType _coverType) {
    if (FeatureHooks* hooks = FeatureHooks::Get(); hooks && hooks->showPackPopUp)
        hooks->showPackPopUp(*this, collection_id, isChaseCard, packType, parent, std::move(callback), _coverType);
}

void GameManager::DownloadFile(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                               engine::Object* parent, SpriteCallback callback) {
    if (URL.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    // Names come from URLs, nicknames and team ids: they stay inside their folder.
    std::optional<std::string> imagePath = platform::SafeJoin(FilePath, FileName);
    if (!imagePath || FileName.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    platform::Files::EnsureDirectory(FilePath);
    const bool cached = platform::Files::Exists(*imagePath);
    engine::Ref<engine::Object> spinner;
    if (parent && !cached && !parent->Find(kSpinnerName)) {
        if (engine::Engine* eng = engine::Engine::Current())
            if (auto prefab = eng->GetResources().Load<engine::Prefab>(kSpinnerPrefab))
                spinner = engine::Instantiate(*prefab, parent);
    }
    // The caller hears once: from the probe when the network is down and nothing
    // is cached, otherwise from the download.
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, spinner, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (spinner) engine::Destroy(spinner.Get());
        if (*answered) return;
        *answered = true;
        if (callback) callback(std::move(sprite));
    };
    API::APIHandler* api = apiHandler ? apiHandler.Get() : API::APIHandler::FindOrCreate();
    if (cached) {
        StartRoutine(api->DownloadImage(URL, FilePath, FileName, finish));
        return;
    }
    engine::Ref<GameManager> self(this);
    engine::Ref<API::APIHandler> client(api);
    NetworkCheck::CheckConnectivity([self, client, URL, FilePath, FileName, finish](bool online) {
        if (!online || !self || !client) {
            finish(nullptr);
            return;
        }
        self->StartRoutine(client->DownloadImage(URL, FilePath, FileName, finish));
    });
}

void GameManager::StartLoadingSpinner(engine::Object* parent) {
    if (IsLoaderIsRunning() || !parent) return;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kSpinnerPrefab) : nullptr;
    if (prefab) loader = engine::Instantiate(*prefab, parent);
}

void GameManager::StopLoadingSpinner() {
    if (loader) engine::Destroy(loader.Get());
    loader = engine::Ref<engine::Object>();
}

bool GameManager::IsLoaderIsRunning() const { return loader && !loader->IsDestroying(); }

std::shared_ptr<engine::Sprite> GameManager::CreateSprite(const std::string& filePath, const std::string& fileName) {
    std::optional<std::string> path = platform::SafeJoin(filePath, fileName);
    if (!path) return nullptr;
    auto texture = SpriteReturn::Instance().LoadTexture(*path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    sprite->pivot = engine::Vector2(0.5f, 0.5f);
    sprite->name = fileName;
    return sprite;
}

void GameManager::GetTeamImage(const std::string& teamId, const std::string& suffix, const SpriteCallback& callback) {
    if (teamId.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    AppConfig* config = AppConfig::Instance();
    if (!config) return;
    const std::string folder = config->LogoImagesPath();
    std::optional<std::string> path = platform::SafeJoin(folder, teamId + suffix);
    if (!path || !platform::Files::Exists(*path)) return;
    if (callback) callback(CreateSprite(folder, teamId + suffix));
}

void GameManager::GetTeamLogo(const std::string& teamId, SpriteCallback callback) { GetTeamImage(teamId, "_logo.png", callback); }
void GameManager::GetTeamIcon(const std::string& teamId, SpriteCallback callback) { GetTeamImage(teamId, "_icon.png", callback); }
void GameManager::GetTeamHelmet(const std::string& teamId, SpriteCallback callback) {
    GetTeamImage(teamId, "_helmet.png", callback);
}

std::string GameManager::GetTeamName(int32_t teamId) {
    for (TeamDetailsModel& team : allTeams)
        if (team.id == teamId) return team.FullTeamName();
    return "";
}

std::shared_ptr<engine::Sprite> GameManager::Placeholder() {
    if (!dummySprite)
        if (engine::Engine* eng = engine::Engine::Current())
            if (auto loaded = eng->GetResources().Load<engine::Sprite>(kDummyPicture))
                dummySprite = std::make_shared<engine::Sprite>(*loaded);
    return dummySprite;
}

void GameManager::GetProfilePic(const std::string& url, bool isMyAccount, const std::string& nickname,
                                SpriteCallback callback) {
    Placeholder();
    AppConfig* config = AppConfig::Instance();
    if (!config) return;
    std::string name = SpriteReturn::getOnlyProfilePicFileName(url);
    if (!isMyAccount && name.find(FBManager::FB_PROFILE_IMAGE_NAME) != std::string::npos) {
        if (callback) callback(Placeholder());
        return;
    }
    const std::string pictures = config->ProfilePicsPath();
    if (auto path = platform::SafeJoin(pictures, name); path && !name.empty() && platform::Files::Exists(*path)) {
        if (callback) callback(CreateSprite(pictures, name));
        return;
    }
    engine::Ref<GameManager> self(this);
    auto passOn = [self, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (!callback) return;
        callback(sprite ? sprite : (self ? self->Placeholder() : nullptr));
    };
    const std::string socialBase = FBManager::FB_PROFILE_IMAGE_BASE_URL();
    if (!socialBase.empty() && url.find(socialBase) != std::string::npos) {
        if (!nickname.empty()) name = nickname + ".jpg";
        const std::string social = config->SocialImagesPath();
        auto path = platform::SafeJoin(social, name);
        if (path && platform::Files::Exists(*path) && name.find(FBManager::FB_PROFILE_IMAGE_NAME) != std::string::npos) {
            if (callback) callback(CreateSprite(social, name));
            return;
        }
        DownloadFile(url, social, name, nullptr, passOn);
        return;
    }
    DownloadFile(url, pictures, name, nullptr, passOn);
}

void GameManager::SetProfilePic(const std::string& url, ESocialNetworkType socialType, SpriteCallback callback) {
    AppConfig* config = AppConfig::Instance();
    if (!config) return;
    std::string name = SpriteReturn::getOnlyProfilePicFileName(url);
    if (socialType == ESocialNetworkType::Facebook) name = FBManager::FB_PROFILE_IMAGE_NAME;
    const std::string pictures = config->ProfilePicsPath();
    auto path = platform::SafeJoin(pictures, name);
    if (path && platform::Files::Exists(*path)) {
        if (callback) callback(CreateSprite(pictures, name));
        return;
    }
    engine::Ref<GameManager> self(this);
    DownloadFile(url, pictures, name, nullptr, [self, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (callback) callback(sprite ? sprite : (self ? self->Placeholder() : nullptr));
    });
}

void GameManager::CreateView(ScreenId viewID, const std::string& screenName, OptionalTable viewData,
                             engine::Object* parent, ITopPanel* topPanel, std::function<void(BaseView*)> callback) {
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    if (stack) stack->LoadScreen(viewID, "Prefabs/Views/" + screenName, std::move(viewData), parent, topPanel, callback);
}

engine::Object* GameManager::CreateSubView(const std::string& fullPath, int indexFromLast, OptionalTable viewData,
                                           bool canDisbleParent) {
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    return stack ? stack->LoadSubScreen(fullPath, indexFromLast, std::move(viewData), canDisbleParent) : nullptr;
}

engine::Routine GameManager::LoadSprite(std::string fileName, SpriteCallback callback) {
    auto done = std::make_shared<bool>(false);
    // Read on a worker, as cached downloads are; decoded back on the main thread.
    API::APIHandler::LoadSprite(fileName, [done, fileName, callback](std::optional<std::string> bytes) {
        *done = true;
        std::shared_ptr<engine::Sprite> sprite;
        if (bytes)
            if (auto texture = platform::ImageDecoder::Decode(*bytes, fileName))
                sprite = platform::ImageDecoder::MakeSprite(
                    std::make_shared<const engine::Texture>(std::move(*texture)), {0.0f, 0.0f}, fileName);
        if (callback) callback(std::move(sprite));
    });
    auto read = [done] { return *done; };
    co_await engine::Until(read);
}

void GameManager::LoadResourceAsync(const std::string& path,
                                    std::function<void(std::shared_ptr<const engine::Prefab>)> callback) {
    StartRoutine(LoadResourceRoutine(path, std::move(callback)));
}

engine::Routine GameManager::LoadResourceRoutine(std::string path,
                                                 std::function<void(std::shared_ptr<const engine::Prefab>)> callback) {
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) co_return;
    auto request = eng->GetResources().LoadAsync<engine::Prefab>(path);
    while (!request->IsDone()) co_await engine::NextFrame();
    if (callback) callback(request->asset);
}

SceneHandler* GameManager::GetSceneHandler() const { return ShellRoot::GetSceneHandler(); }

engine::Color GameManager::ConvertHexToColor(const std::string& hexValue) {
    if (hexValue.empty()) return engine::Color(1, 1, 1, 1);
    std::string hex;
    for (size_t i = 0; i < hexValue.size(); ++i) {
        if (hexValue[i] == '#') continue;
        if (hexValue.compare(i, 2, "0x") == 0) {
            ++i;
            continue;
        }
        hex += hexValue[i];
    }
    auto byteAt = [&hex](size_t at) -> float {
        if (hex.size() < at + 2) return 1.0f;
        unsigned value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = hex[i];
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                       : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10) & 15);
        }
        return value / 255.0f;
    };
    return engine::Color(byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 1.0f);
}

void GameManager::Logout() {
    if (vipManager) vipManager->isUserVIPEnabled = false;
    UIManager* ui = UIManager::Instance();
    if (ui) ui->LogoutAction();
    API::TokenFiles::DeleteToken();
    if (AppConfig* config = AppConfig::Instance())
        if (auto picture = platform::SafeJoin(config->ProfilePicsPath(), FBManager::FB_PROFILE_IMAGE_NAME))
            platform::Files::Remove(*picture);
    platform::PlayerPrefs::DeleteKey(kOnboardPopUpKey);
    if (FeatureHooks* hooks = FeatureHooks::Get(); hooks && hooks->socialLogout) hooks->socialLogout();
    if (ui && ui->alertViewController) ui->alertViewController->ClearAlertQueue();
    SwitchScene(SceneType::LoginScene);
}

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

void GameManager::TickOneSecond() {
    if (dailyRewardStatus) {
        RemainingHours& t = dailyRewardStatus->remainingTime;
        if (t.h > 0 || t.m > 0 || t.s != 0) {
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
        if (t.h == 0 && t.m == 0 && t.s == 0) dailyRewardStatus->isClaimOn = true;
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
