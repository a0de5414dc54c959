#pragma once

namespace backend {

class BackendServer;

// Banners, module status, notifications, latest inserts, the card-hunt settings the home screen
// caches, and the news feed.
class HomeRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
