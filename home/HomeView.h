#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/root/DataHandler.h"
#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Event.h"
#include "model/store/DailyRewardsStatus.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Image;
class Object;
class Text;
}  // namespace engine
namespace engine {
struct Prefab;
}
class GameManager;
class HomeInsertViewController;
class HomeTradeViewController;
class RewardData;

// The home scene's main screen: the user's summary, kept in step with score
// changes, the home widgets, and the launch timeline that reports the scene
// loaded 0.4 s after start, before any reply.
class HomeView : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr double kLaunchDelay = 0.4;
    static constexpr double kActivityDelay = 4.0;
    static constexpr double kBannersDelay = 2.0;
    static constexpr const char* kBannerAdsPanel = "Prefabs/Home/BannerAdsPanel";

    engine::Ref<engine::Text> levelNumber;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> friendsCountText;
    engine::Ref<engine::Text> tradesCountText;
    engine::Ref<engine::Text> cardsCountText;
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::Image> teamLogo;
    engine::Ref<engine::Image> teamLogoMask;
    engine::Ref<engine::Image> profilePic;
    engine::Ref<RewardData> dailyRewardPanel;
    engine::Ref<HomeTradeViewController> homeTradeViewControllerObj;
    engine::Ref<HomeInsertViewController> homeInsertViewControllerObj;
    engine::Ref<engine::Object> middleSection;
    engine::Ref<engine::Animator> animatorComponent;
    engine::Ref<engine::Animator> logoAnimator;
    engine::Ref<engine::Object> bannerAdsPanel;
    engine::Ref<GameManager> gameManager;
    // The data holder; the root object's when not set before start.
    std::shared_ptr<DataHandler> dataHandler;

    // "1.0M" above a million, the plain number up to it.
    // The card-hunt settings key of this run: kept in memory, not in preferences.
    static const std::string& CardHunterKey();
    // The guest's offer to sign up for coins.
    static void ShowSignUpPrompt();

    void UpdateUserDetails(const UserDetailsResponseModel* record);
    void UpdateScore(ScoreType kind, int value, bool canDestroyAfterAnimation);
    void SetTeamHelmet(const std::string& teamId);
    void SetRewardsPanel(const DailyRewardsStatus& status);
    void LoadOnboardingView();
    void OpenStore();
    void OpenProfileView();
    void DownloadCardHunterSettings();
    void LoadingAnimationCompleted() override;

    // The screen resource's launch animation calls DownloadCardHunterSettings by name.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LaunchStep();
    void OnUserRecord(const UserDetailsResponseModel* record);
    void DrawLevel(int level);
    engine::Object* TopCanvas() const;
    // Through the root object when there is one.
    void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<const engine::Prefab>)> done);
    void OnTourLoaded(std::shared_ptr<const engine::Prefab> prefab);
    void SetTourInputLock(const UserDetailsResponseModel& record);

    engine::ScopedSubscription scoreSub_;
    SpinnerHold spinner_;  // until the user record comes
    engine::ScopedSubscription dailyBonusSub_;
    bool tourLoading_ = false;
};
