#pragma once

namespace backend {

class BackendServer;

// The teams list with its team-image archive, and the generated pictures
// every image URL of the replies points at.
class MediaRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
