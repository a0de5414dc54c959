#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/DataTable.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "model/battle/BattleRecords.h"
#include "model/cards/TeamDetailsModel.h"
#include "model/store/DailyRewardsStatus.h"
#include "model/store/StoreRecords.h"

class AchievementController;
class DataHandler;
class PlaySoundManager;
class SceneController;
class VIPManager;
struct Card;
struct TradeResponse;
struct UserDetailsResponseModel;
enum class EPackType : int32_t;
enum class CoverType : int32_t;
enum class ESocialNetworkType : int32_t;
enum class EThemeType;
namespace API {
class APIHandler;
}
namespace engine {
class Behaviour;
class Object;
struct Texture;
struct Prefab;
struct Sprite;
}  // namespace engine

// What the features share of the root object: the state it keeps for them and the
// calls they make on it. The root object (GameManager) is its one implementation;
// features reach it through RootAccess::Root() and include this header, not the
// root object's own, so a change inside the root rebuilds only app/root.
class SharedRoot {
public:
    static constexpr const char* kOnboardPopUpKey = "ONBOARDPOPUP";
    static constexpr const char* kAvatarTimestampKey = "avatarTimestamp";
    static constexpr const char* kGameVersionKey = "currentGameVersion";
    static constexpr const char* kSpinnerName = "Loading_new_Animation(Clone)";
    static constexpr const char* kSpinnerPrefab = "Prefabs/Common/Loading_new_Animation";
    static constexpr const char* kDummyPicture = "Images/Social/dummypic";

    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    // The services the root object owns.
    std::shared_ptr<DataHandler> dataHandler;
    engine::Ref<API::APIHandler> apiHandler;
    PlaySoundManager* soundManager = nullptr;
    engine::Ref<VIPManager> vipManager;
    std::shared_ptr<AchievementController> achievementController;
    std::unique_ptr<SceneController> sceneController;

    // The state the features share.
    std::string region;
    engine::Event<bool, const Card&> BookMarkAction;
    engine::Event<bool, const Card&> WishListAction;
    engine::Event<bool> GroupToggleAction;
    std::optional<DailyRewardsStatus> dailyRewardStatus;
    // The home screen's daily-bonus panel listens to refresh itself.
    engine::Event<const DailyRewardsStatus&> OnDailyBonusChanged;
    bool isTeamUpdated = false;
    bool cardTouched = false;
    std::string storeDriven;
    std::vector<TeamDetailsModel> allTeams;
    int32_t inventoryPacksCount = 0;
    int32_t user_rank = 0;
    EThemeType themeType = static_cast<EThemeType>(1);
    int32_t battlePackCount = 0;
    int32_t TradeCost = 0;
    int32_t SignUpCoins = 0;
    std::vector<std::shared_ptr<const engine::Sprite>> avatarSprites;  // built-in avatars, named as on the avatar host
    std::string cardHunterSettingsKey = "CDSettings";
    std::string cardHunterMapStyle = "CDStyle";
    double elapsedTime = 0;
    // Set in the scene or by the features that show them; the root object only keeps them.
    std::shared_ptr<const engine::Sprite> transparent;
    std::shared_ptr<const engine::Sprite> cardPlaceHolder;
    engine::Ref<engine::Object> leaderBoardSroll, leaderMainBoardSroll;
    engine::Ref<engine::Object> currentWeek, leaderBoardCurrentWeek, currentYear;
    // The user's own rows of the two pack-battle leaderboards.
    BPLeader userL, userLWin;
    // The battle pack just bought; emptied by Initialize.
    std::vector<PackDetail> packWarPacks;
    // The pack offer pop-up: its frame, pattern and mask sizes, and its scroll
    // sizes, for one pack and for any other count.
    engine::Vector2 ForCellOne{900, 760};
    engine::Vector2 forMoreCell{900, 1153};
    engine::Vector2 forScrollOneCell{880, 600};
    engine::Vector2 forScrollMoreCell{880, 1100};

    SharedRoot();
    virtual ~SharedRoot();
    SharedRoot(const SharedRoot&) = delete;
    SharedRoot& operator=(const SharedRoot&) = delete;

    // The root object's component: routines the features start on it outlive their screens.
    virtual engine::Behaviour& Component() = 0;

    // The session and the first-run tour.
    virtual void StartGame() = 0;
    virtual void Logout() = 0;
    virtual void LoadOnboardingSteps(const UserDetailsResponseModel& userData) = 0;
    // False for a guest who finished the first-run tour and for a user still in it.
    virtual bool IsRegisteredUser() const = 0;
    virtual void CreateOnboardingAlert(const std::string& _Title, const std::string& _Description,
                                       bool _EnableImage) = 0;
    virtual void OnPasswordChanged(const std::string& message) = 0;
    virtual void EnableVIP(int32_t vipExpiryTime) = 0;
    virtual void SetThemeType(const std::string& type) = 0;
    virtual void InitializeIAP(std::function<void(bool)> callback) = 0;
    virtual void SendContestRankAnalytics() = 0;

    // The daily bonus. failed runs instead of the callback when the claim is refused or unanswered.
    virtual void CallDailyBonusRemainingTimeAPI() = 0;
    virtual void CallDailyBonusUpdateAPI(std::function<void(const DailyRewardsStatus&)> callback,
                                         std::function<void()> failed = nullptr) = 0;
    virtual void SetLocalNotificationForRewards(float time) = 0;

    // The chase-card packs of a collection (Regular) or the covers store
    // (CardHunterPacks, filtered by cover type); callback runs when it closes.
    virtual void ShowPopUp(const std::string& collection_id, bool isChaseCard, EPackType packType,
                           engine::Object* parent, std::function<void()> callback, CoverType _coverType) = 0;
    // Sizes the pack offer pop-up to its number of packs.
    virtual void AdjustSizeOfPopup(int _count, engine::Object* popup) = 0;

    // Pictures and screens.
    // Calls back exactly once: with the image, or none.
    virtual void DownloadFile(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                              engine::Object* parent, SpriteCallback callback) = 0;
    virtual bool IsLoaderIsRunning() const = 0;
    virtual void DownloadAvatarImages() = 0;
    virtual void GetTeamLogo(const std::string& teamId, SpriteCallback callback) = 0;
    virtual void GetTeamIcon(const std::string& teamId, SpriteCallback callback) = 0;
    virtual void GetTeamHelmet(const std::string& teamId, SpriteCallback callback) = 0;
    virtual std::string GetTeamName(int32_t teamId) = 0;
    virtual void GetProfilePic(const std::string& url, bool isMyAccount, const std::string& nickname,
                               SpriteCallback callback) = 0;
    virtual void SetProfilePic(const std::string& url, ESocialNetworkType socialType, SpriteCallback callback) = 0;
    virtual engine::Object* CreateSubView(const std::string& fullPath, int indexFromLast, OptionalTable viewData,
                                          bool canDisbleParent) = 0;
    virtual void LoadResourceAsync(const std::string& path,
                                   std::function<void(std::shared_ptr<const engine::Prefab>)> callback) = 0;
    // Routines of the trade details sub-screen, run on the caller's component.
    // The first shows the trade after a wait; the second opens its bid
    // composition at once and reports whether the screen could be opened.
    virtual engine::Routine CreateTradeDetailsInfoScreen(TradeResponse tradeData, float _WaitTime) = 0;
    virtual engine::Routine CreateTradeDetailsBidScreen(TradeResponse tradeData,
                                                        std::function<void(bool)> callback) = 0;

    // The image file in the folder; none when the name leaves it or nothing decodes.
    static std::shared_ptr<engine::Sprite> CreateSprite(const std::string& filePath, const std::string& fileName);
    // A new sprite over the whole texture (of the given sprite); none without one.
    static std::shared_ptr<engine::Sprite> CreateSprite(const engine::Sprite& sprite);
    static std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<const engine::Texture> texture);
    // Base64 of the text's bytes, and back; a text that is not Base64 decodes to none.
    static std::string base64Encode(const std::string& data);
    static std::optional<std::string> base64Decode2(const std::string& sData);
    static engine::Color ConvertHexToColor(const std::string& hexValue);
};
