#pragma once

namespace backend {

class BackendServer;

// Banners, module status, notifications, latest inserts and the news feed.
class HomeRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
