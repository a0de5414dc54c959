/*
 * Keeps a list of achievements that a backend callback fills, requested once on creation and again
 * on each GetLatestAchievement call.
 */
#include "account/AchievementController.h"

#include "app/root/GameManager.h"
#include "net/APIHandler.h"

std::shared_ptr<AchievementController> AchievementController::Create(GameManager* gameManager) {
    auto controller = std::make_shared<AchievementController>();
    controller->gameManager = gameManager;
    // Has to follow make_shared: weak_from_this yields an empty pointer while the constructor is
    // still running.
    controller->GetLatestAchievement(gameManager);
    return controller;
}

void AchievementController::GetLatestAchievement(GameManager* owner) {
    if (!gameManager) gameManager = owner;
    API::APIHandler* api = gameManager && gameManager->apiHandler ? gameManager->apiHandler.Get()
                                                                  : API::APIHandler::FindOrCreate();
    ++requests;
    // Holding a weak pointer lets the controller be destroyed before the answer arrives.
    std::weak_ptr<AchievementController> weak = weak_from_this();
    api->GetAchievementsList([weak](const std::optional<std::vector<AchievementCellData>>& list) {
        auto self = weak.lock();
        // An answer without a list leaves the earlier achievements in place.
        if (self && list) self->achievements = *list;
    });
}
