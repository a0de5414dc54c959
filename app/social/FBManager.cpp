#include "app/social/FBManager.h"

#include "platform/PlayerPrefs.h"

std::string FBManager::FB_PROFILE_IMAGE_BASE_URL() {
    return platform::PlayerPrefs::GetString(kBaseUrlKey, kDefaultBaseUrl);
}
