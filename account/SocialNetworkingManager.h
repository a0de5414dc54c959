#pragma once

#include <string>

#include "app/social/FBManager.h"
#include "engine/Component.h"

// Signs in and out of the social networks.
class SocialNetworkingManager : public engine::Component {
public:
    // 0 Facebook, 1 Google; anything else: none.
    int currentActiveSN = -1;

    static SocialNetworkingManager* Instance();
    void Logout();
};
