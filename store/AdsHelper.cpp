#include "store/AdsHelper.h"

#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "engine/Object.h"
#include "platform/services/Services.h"

AdsHelper* AdsHelper::Of(GameManager* root) {
    if (!root) return nullptr;
    engine::Object* holder = root->GetObject();
    if (auto* helper = holder->GetComponent<AdsHelper>()) return helper;
    return holder->AddComponent<AdsHelper>();
}

std::string AdsHelper::UserId() const {
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler && root->dataHandler->userDataModel) return root->dataHandler->userDataModel->user_id;
    return {};
}

void AdsHelper::ConfigureOfferWall() {
    platform::AdSetup& wall = platform::Services::AdsSetup();
    if (!isOfferWallConfigured) {
        isOfferWallConfigured = true;
        for (const char* placement : {kVideoPlacement, kOfferWallPlacement}) {
            wall.CreatePlacement(placement);
            wall.RequestPlacementContent(placement);
        }
    }
    wall.SetOfferWallUserId(UserId());
}

void AdsHelper::ConfigureVideoAds() {
    if (isVideoAdsConfigured) return;
    const std::string user = UserId();
    // Rewards are credited to the configured user: without one, wait for a later call.
    if (user.empty()) return;
    isVideoAdsConfigured = true;
    platform::Services::AdsSetup().ConfigureVideoAds(appId, zoneIds, user, platform::AdSetup::Orientation::Portrait);
}
