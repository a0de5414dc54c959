/*
 * Fills three entries of the current FeatureHooks with lambdas that forward to the achievement
 * controller and the social manager, so code calling the hooks needs neither class.
 */
#include "account/AccountHooks.h"

#include "account/profile/AchievementController.h"
#include "account/signin/SocialNetworkingManager.h"
#include "app/root/FeatureHooks.h"

void ConnectAccountHooks() {
    FeatureHooks* hooks = &FeatureHooks::Current();
    if (!hooks) return;
    hooks->createAchievements = [](GameManager& root) { return AchievementController::Create(&root); };
    hooks->refreshAchievements = [](AchievementController& achievements, GameManager& root) {
        achievements.GetLatestAchievement(&root);
    };
    hooks->socialLogout = [] {
        // Instance() may give null, and signing out then does nothing.
        if (SocialNetworkingManager* social = SocialNetworkingManager::Instance()) social->Logout();
    };
}
