#pragma once

namespace backend {

class BackendServer;

// Card-hunt covers sold for coins, and the small store the first-run tour shows.
class CoverRoutes {
public:
    static constexpr int kMaxQuantity = 20;

    static void Register(BackendServer& server);
};

}  // namespace backend
