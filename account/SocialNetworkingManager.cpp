#include "account/SocialNetworkingManager.h"

#include "engine/Handle.h"
#include "engine/Object.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"

SocialNetworkingManager* SocialNetworkingManager::Instance() {
    static engine::Ref<SocialNetworkingManager> cached;
    if (!cached) cached = engine::Object::FindObjectOfType<SocialNetworkingManager>(true);
    return cached.Get();
}

void SocialNetworkingManager::Logout() {
    if (currentActiveSN == 1) platform::Services::SocialLogin(platform::SocialProvider::Google).Logout();
    else if (currentActiveSN == 0) platform::Services::SocialLogin(platform::SocialProvider::Facebook).Logout();
}
