#pragma once

namespace backend {

class BackendServer;

// The level table, the in-app product list, VIP status and the daily bonus.
class StoreRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
