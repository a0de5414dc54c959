#pragma once

#include "engine/Component.h"

// The name of the signed-in user's own social picture in the profile-picture folder.
struct FBManager {
    static constexpr const char* FB_PROFILE_IMAGE_NAME = "fbpic";
};

// Signs in and out of the social networks.
class SocialNetworkingManager : public engine::Component {
public:
    // 0 Facebook, 1 Google; anything else: none.
    int currentActiveSN = -1;

    static SocialNetworkingManager* Instance();
    void Logout();
};
