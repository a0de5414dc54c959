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
class GameManager : public engine::Behaviour {
public:
    static constexpr const char* kOnboardPopUpKey = "ONBOARDPOPUP";
    static constexpr const char* kAvatarTimestampKey = "avatarTimestamp";
    static constexpr const char* kGameVersionKey = "currentGameVersion";

    std::shared_ptr<DataHandler> dataHandler;
    engine::Ref<API::APIHandler> apiHandler;
    PlaySoundManager* soundManager = nullptr;
    engine::Ref<VIPManager> vipManager;
    std::shared_ptr<AchievementController> achievementController;
    std::unique_ptr<SceneController> sceneController;
    std::unique_ptr<DeepLinkManager> deepLinkManager;
    std::string region;
    engine::Event<> OnStartGame;
    bool isGameLaunchedSuccessfully = false;
    engine::Event<bool, const Card&> BookMarkAction;
    engine::Event<bool, const Card&> WishListAction;
    engine::Event<bool> GroupToggleAction;
    std::optional<DailyRewardsStatus> dailyRewardStatus;
    bool isTeamUpdated = false;
    bool cardTouched = false;
    std::string storeDriven;
    std::vector<TeamDetailsModel> allTeams;
    int32_t inventoryPacksCount = 0;
    int32_t user_rank = 0;
    float totalsecounds = -1;
    bool isInstalize = false;
    EThemeType themeType = static_cast<EThemeType>(1);
    int32_t battlePackCount = 0;
    int32_t TradeCost = 0;
    int32_t SignUpCoins = 0;
    std::vector<std::shared_ptr<const engine::Sprite>> avatarSprites;  // built-in avatars, named as on the avatar host
    std::string payLoadData;
    std::string _userIdForVideoAds;
    std::string cardHunterSettingsKey = "CDSettings";
    std::string cardHunterMapStyle = "CDStyle";
    float timeDelta = 0;
    double elapsedTime = 0;
    bool isAvatarsAPICalled = false;
    engine::Ref<engine::Object> loader;
    // Set in the scene or by the features that show them; the root object only keeps them.
    std::shared_ptr<const engine::Sprite> transparent;
    std::shared_ptr<const engine::Sprite> cardPlaceHolder;
    engine::Ref<engine::Object> leaderBoardSroll, leaderMainBoardSroll;
    engine::Ref<engine::Object> currentWeek, leaderBoardCurrentWeek, currentYear;
    // The user's own rows of the two pack-battle leaderboards.
    BPLeader userL, userLWin;
    // The battle pack just bought; emptied by Initialize.
    std::vector<PackDetail> packWarPacks;
    // The home screen's daily-bonus panel listens to refresh itself.
    engine::Event<const DailyRewardsStatus&> OnDailyBonusChanged;

    // The root object; looked up and cached, never made.
    static GameManager* GetInstance();

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize();
    void StartGame();
    bool IsGameLaunched() const { return isGameLaunchedSuccessfully; }
    void Logout();
    void LoadOnboardingSteps(const UserDetailsResponseModel& userData);
    bool CanLoadHome(bool isGuestUser) const;
    bool GameFinishLoading();
    // The install-attribution result: routed at the next routing point.
    void onAppOpenAttribution(const std::string& result);
    // An engagement campaign's action: its "deepLink" is routed at once when it can be.
    void OnEngagementAction(const std::string& callbackText);
    void DownloadAvatarImages();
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
    bool IsRegisteredUser() const;
    void CreateOnboardingAlert(const std::string& _Title, const std::string& _Description, bool _EnableImage);
    void OnPasswordChanged(const std::string& message);
    void EnableVIP(int32_t vipExpiryTime);
    void SetThemeType(const std::string& type);
    void InitializeIAP(std::function<void(bool)> callback);
    void CallDailyBonusRemainingTimeAPI();
    // failed runs instead of the callback when the claim is refused or unanswered.
    void CallDailyBonusUpdateAPI(std::function<void(const DailyRewardsStatus&)> callback,
                                 std::function<void()> failed = nullptr);
    void SetLocalNotificationForRewards(float time);
    void SendContestRankAnalytics();

    // The pack offer pop-up: its frame, pattern and mask sizes, and its scroll
    // sizes, for one pack and for any other count.
    engine::Vector2 ForCellOne{900, 760};
    engine::Vector2 forMoreCell{900, 1153};
    engine::Vector2 forScrollOneCell{880, 600};
    engine::Vector2 forScrollMoreCell{880, 1100};
    // The chase-card packs of a collection (Regular) or the covers store
    // (CardHunterPacks, filtered by cover type); callback runs when it closes.
    void ShowPopUp(const std::string& collection_id, bool isChaseCard, EPackType packType, engine::Object* parent,
                   std::function<void()> callback, CoverType _coverType);
    void AdjustSizeOfPopup(int _count, engine::Object* popup);

    // Start-up requests answered in this run (for the retry after a failure).
    int startupAttempts = 0;
    // The last start-up reply came but held no readable user record.
    bool startupRecordUnreadable = false;

    // Image and screen services.
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
    static constexpr const char* kSpinnerName = "Loading_new_Animation(Clone)";
    static constexpr const char* kSpinnerPrefab = "Prefabs/Common/Loading_new_Animation";
    static constexpr const char* kDummyPicture = "Images/Social/dummypic";
    std::shared_ptr<engine::Sprite> dummySprite;

    // Calls back exactly once: with the image, or none.
    void DownloadFile(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                      engine::Object* parent, SpriteCallback callback);
    void StartLoadingSpinner(engine::Object* parent);
    void StopLoadingSpinner();
    bool IsLoaderIsRunning() const;
    // The image file in the folder; none when the name leaves it or nothing decodes.
    static std::shared_ptr<engine::Sprite> CreateSprite(const std::string& filePath, const std::string& fileName);
    // A new sprite over the whole texture (of the given sprite); none without one.
    static std::shared_ptr<engine::Sprite> CreateSprite(const engine::Sprite& sprite);
    static std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<const engine::Texture> texture);
    // Base64 of the text's bytes, and back; a text that is not Base64 decodes to none.
    static std::string base64Encode(const std::string& data);
    static std::optional<std::string> base64Decode2(const std::string& sData);
    void GetTeamLogo(const std::string& teamId, SpriteCallback callback);
    void GetTeamIcon(const std::string& teamId, SpriteCallback callback);
    void GetTeamHelmet(const std::string& teamId, SpriteCallback callback);
    std::string GetTeamName(int32_t teamId);
    void GetProfilePic(const std::string& url, bool isMyAccount, const std::string& nickname, SpriteCallback callback);
    void SetProfilePic(const std::string& url, ESocialNetworkType socialType, SpriteCallback callback);
    void CreateView(ScreenId viewID, const std::string& screenName, OptionalTable viewData, engine::Object* parent,
                    ITopPanel* topPanel, std::function<void(BaseView*)> callback);
    engine::Object* CreateSubView(const std::string& fullPath, int indexFromLast, OptionalTable viewData,
                                  bool canDisbleParent);
    void LoadResourceAsync(const std::string& path, std::function<void(std::shared_ptr<const engine::Prefab>)> callback);
    // Reads an image file off the main thread; the sprite has its pivot at the
    // lower-left corner, none when the file is missing or does not decode.
    engine::Routine LoadSprite(std::string fileName, SpriteCallback callback);
    // Routines of the trade details sub-screen, run on the caller's component.
    // The first shows the trade after a wait; the second opens its bid
    // composition at once and reports whether the screen could be opened.
    engine::Routine CreateTradeDetailsInfoScreen(TradeResponse tradeData, float _WaitTime);
    engine::Routine CreateTradeDetailsBidScreen(TradeResponse tradeData, std::function<void(bool)> callback);
    SceneHandler* GetSceneHandler() const;
    static engine::Color ConvertHexToColor(const std::string& hexValue);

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
