#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/account/AccountRecords.h"

class GameManager;
class AchievementCell;
namespace engine {
class Object;
}

// The achievement cache: the list as the backend last sent it. Cells hold the
// same entries, so a claim made in one cell is seen by every other view.
class AchievementController : public std::enable_shared_from_this<AchievementController> {
public:
    static constexpr const char* kCellPrefab = "Prefabs/Views/AchievementCell";
    using Entry = std::shared_ptr<AchievementCellData>;

    static std::shared_ptr<AchievementController> Create(GameManager* gameManager);
    // The root object's controller, when there is one.
    static std::shared_ptr<AchievementController> Current();

    GameManager* gameManager = nullptr;
    std::vector<Entry> achievementsList;
    std::string achiementCellObject = kCellPrefab;
    // (activity key, rule index), raised after a successful claim.
    engine::Event<const std::string&, int32_t> cellTapAction;
    Entry maxPercentageData;
    int requests = 0;  // lists asked for in this run

    // Adopts the root object when none is held and asks for the list again.
    void GetLatestAchievement(GameManager* owner);
    // Fetches the list; done runs once the reply has been taken (with or without a list).
    void FetchList(std::function<void()> done);
    void SetList(const std::optional<std::vector<AchievementCellData>>& list);
    // The entry with that key, or none.
    Entry Find(const std::string& activityKey) const;

    // The cell under parent, created once there is a list; callback gets it (none when the list is empty).
    void SetSingleAchievementCell(engine::Object* parent, std::function<void(AchievementCell*)> callback);
    AchievementCell* GetAchivementObject(engine::Object* parent);

    // The profile's choice: the first achievement with a claimable rule, else
    // the one of highest progress, a later one winning a tie. -1 for an empty list.
    static int ChooseIndex(const std::vector<Entry>& list);
};

// current / target for a badge's bar; a target of 0 or less gives an empty bar.
float AchievementProgress(int32_t current, int32_t target);
