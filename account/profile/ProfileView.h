#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/cards/CollectionRecords.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class AchievementCell;
class GameManager;
class ITopPanel;
struct LevelsDetail;
enum class ScoreType : int32_t;

// The level bar: xp over the level's end, empty for a level that ends at 0 or less.
float ProfileLevelFill(int32_t xp, int32_t endXp);

// The signed-in user's profile: picture, figures, level bar, one achievement and
// the status of every collection.
class ProfileView : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/ProfilePanel";
    static constexpr const char* kAchievementsPrefab = "Prefabs/Views/AchievementsPanel";

    engine::Ref<engine::Object> userProfile;
    engine::Ref<engine::Image> profilePic, levelProgressBar;
    engine::Ref<engine::Text> playerNameText, levelNumber, coinsCountText, cardsCountText, xpCountText,
        achievementCountText, teamNameText, tradeCountText;
    engine::Ref<engine::Object> achievementsScroll, noAchievementsObject, achievementCellTrans;
    std::string _collectionCell;  // prefab of a collection status row
    engine::Ref<ITopPanel> topPanel;
    GameManager* gameManager = nullptr;
    engine::Ref<AchievementCell> singleAchievementCell;
    std::vector<Collection> collectionList;

    void Start() override;
    void OnDestroy() override;
    void OnAddSubView() override;
    void OnRemoveLastSubView() override;

    void SetView(const UserDetailsResponseModel& record);
    void OnEditAction();
    void OnProfilePicAction();
    void ChangeImage(const std::string& url);
    void OnSeeAllTapAction();
    void AchievementCellTapAction(const std::string& activityKey, int32_t ruleIndex);
    void OnScoreUpdate(ScoreType kind, int32_t value, bool flag);

private:
    void ShowCollections(std::vector<Collection> list);
    void ShowAchievement(AchievementCell* cell);
    void ReloadAchievement();
    void UpdateLevelBar();
    void ShowPicture(const std::string& url);
    engine::EventSubscription scoreSubscription_, tapSubscription_;
    bool scoreRegistered_ = false;
};
