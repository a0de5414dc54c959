#pragma once

#include <memory>
#include <vector>

#include "model/account/AccountRecords.h"

class GameManager;

// The achievement cache: the list as the backend last sent it.
class AchievementController : public std::enable_shared_from_this<AchievementController> {
public:
    static std::shared_ptr<AchievementController> Create(GameManager* gameManager);

    GameManager* gameManager = nullptr;
    std::vector<AchievementCellData> achievements;
    int requests = 0;  // lists asked for in this run

    // Adopts the root object when none is held and asks for the list again.
    void GetLatestAchievement(GameManager* owner);
};
