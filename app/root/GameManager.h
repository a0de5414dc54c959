#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/ScreenId.h"
#include "engine/Math.h"
#include "model/cards/TeamDetailsModel.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "net/APIHandler.h"
#include "model/account/TokenModel.h"
#include "model/account/UserRecords.h"
#include "model/battle/BattleRecords.h"
#include "model/store/StoreRecords.h"
#include "model/store/DailyRewardsStatus.h"
#include "app/vip/VIPManager.h"
#include "app/root/SharedRoot.h"

class AchievementController;
class BaseView;
class ITopPanel;
class SceneHandler;
namespace engine {
struct Prefab;
struct Sprite;
struct Texture;
}  // namespace engine
class DataHandler;
class DeepLinkManager;
struct Card;
struct TradeResponse;
enum class EPackType : int32_t;
enum class CoverType : int32_t;

// The look: regular (1) or special (2); the top bar defines its values.
enum class EThemeType;

// The root object: the one component that lives from the intro scene until the
// process ends. It holds the app's long-lived parts and the state the features share.
class GameManager : public engine::Behaviour, public SharedRoot {
public:
    // The shared state, the services and the image helpers are declared on SharedRoot
    // (app/root/SharedRoot.h) and are members of the root object through it.
    std::unique_ptr<DeepLinkManager> deepLinkManager;
    engine::Event<> OnStartGame;
    bool isGameLaunchedSuccessfully = false;
    float totalsecounds = -1;
    bool isInstalize = false;
    std::string payLoadData;
    std::string _userIdForVideoAds;
    float timeDelta = 0;
    bool isAvatarsAPICalled = false;
    engine::Ref<engine::Object> loader;

    // The root object; looked up and cached, never made.
    static GameManager* GetInstance();

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    engine::Behaviour& Component() override { return *this; }

    void Initialize();
    void StartGame() override;
    bool IsGameLaunched() const { return isGameLaunchedSuccessfully; }
    void Logout() override;
    void LoadOnboardingSteps(const UserDetailsResponseModel& userData) override;
    bool CanLoadHome(bool isGuestUser) const;
    bool GameFinishLoading();
    // The install-attribution result: routed at the next routing point.
    void onAppOpenAttribution(const std::string& result);
    // An engagement campaign's action: its "deepLink" is routed at once when it can be.
    void OnEngagementAction(const std::string& callbackText);
    void DownloadAvatarImages() override;
    void StartCloudService();
    // Back in the foreground (false): the Facebook service counts the app as activated,
    // once it is initialized.
    void OnPauseFacebookSettings(bool pauseStatus);
    // The storage-permission flow of the intro scene, under the root object's names.
    void LoadPermissionPopUp();
    void CheckAndAskForPermission();
    void PermissionCallBack(bool value);
    void OnAcceptPermissionPopUp();
    void GoToAppDetails();
    void OnInternectDisconnect(int64_t responseCode, const std::string& error);
    void OnInternectConnected() {}

    // False for a guest who finished the first-run tour and for a user still in it.
    bool IsRegisteredUser() const override;
    void CreateOnboardingAlert(const std::string& _Title, const std::string& _Description, bool _EnableImage) override;
    void OnPasswordChanged(const std::string& message) override;
    void EnableVIP(int32_t vipExpiryTime) override;
    void SetThemeType(const std::string& type) override;
    void InitializeIAP(std::function<void(bool)> callback) override;
    void CallDailyBonusRemainingTimeAPI() override;
    // failed runs instead of the callback when the claim is refused or unanswered.
    void CallDailyBonusUpdateAPI(std::function<void(const DailyRewardsStatus&)> callback,
                                 std::function<void()> failed = nullptr) override;
    void SetLocalNotificationForRewards(float time) override;
    void SendContestRankAnalytics() override;

    // The chase-card packs of a collection (Regular) or the covers store
    // (CardHunterPacks, filtered by cover type); callback runs when it closes.
    void ShowPopUp(const std::string& collection_id, bool isChaseCard, EPackType packType, engine::Object* parent,
                   std::function<void()> callback, CoverType _coverType) override;
    void AdjustSizeOfPopup(int _count, engine::Object* popup) override;

    // Start-up requests answered in this run (for the retry after a failure).
    int startupAttempts = 0;
    // The last start-up reply came but held no readable user record.
    bool startupRecordUnreadable = false;

    // Image and screen services.
    std::shared_ptr<engine::Sprite> dummySprite;

    // Calls back exactly once: with the image, or none.
    void DownloadFile(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                      engine::Object* parent, SpriteCallback callback) override;
    void StartLoadingSpinner(engine::Object* parent);
    void StopLoadingSpinner();
    bool IsLoaderIsRunning() const override;
    void GetTeamLogo(const std::string& teamId, SpriteCallback callback) override;
    void GetTeamIcon(const std::string& teamId, SpriteCallback callback) override;
    void GetTeamHelmet(const std::string& teamId, SpriteCallback callback) override;
    std::string GetTeamName(int32_t teamId) override;
    void GetProfilePic(const std::string& url, bool isMyAccount, const std::string& nickname,
                       SpriteCallback callback) override;
    void SetProfilePic(const std::string& url, ESocialNetworkType socialType, SpriteCallback callback) override;
    void CreateView(ScreenId viewID, const std::string& screenName, OptionalTable viewData, engine::Object* parent,
                    ITopPanel* topPanel, std::function<void(BaseView*)> callback);
    engine::Object* CreateSubView(const std::string& fullPath, int indexFromLast, OptionalTable viewData,
                                  bool canDisbleParent) override;
    void LoadResourceAsync(const std::string& path,
                           std::function<void(std::shared_ptr<const engine::Prefab>)> callback) override;
    // Reads an image file off the main thread; the sprite has its pivot at the
    // lower-left corner, none when the file is missing or does not decode.
    engine::Routine LoadSprite(std::string fileName, SpriteCallback callback);
    engine::Routine CreateTradeDetailsInfoScreen(TradeResponse tradeData, float _WaitTime) override;
    engine::Routine CreateTradeDetailsBidScreen(TradeResponse tradeData, std::function<void(bool)> callback) override;
    SceneHandler* GetSceneHandler() const;

private:
    engine::Routine LoadResourceRoutine(std::string path, std::function<void(std::shared_ptr<const engine::Prefab>)> callback);
    void GetTeamImage(const std::string& teamId, const std::string& suffix, const SpriteCallback& callback);
    std::shared_ptr<engine::Sprite> Placeholder();
    void RequestStartupUserRecord(const API::TokenModel& token);
    void OnStartupUserRecord(bool ok, const UserDetailsResponseModel& record, const API::TokenModel& token,
                             bool unreadable);
    // Routes a record; false when no routing row matched.
    bool RouteUserRecord(const UserDetailsResponseModel& record, const API::TokenModel& token);
    void ShowStartupFailure();
    void SwitchScene(SceneType scene);
    void TickOneSecond();

    PlaySoundManager ownSounds_;
    engine::EventSubscription disconnectSub_;
    engine::EventSubscription connectSub_;
    bool enabledOnce_ = false;
    bool duplicate_ = false;
};
