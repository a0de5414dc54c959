#pragma once

namespace backend {

class BackendServer;

// The offer-wall and video-ad claim: what the networks credited becomes coins.
class RewardRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
