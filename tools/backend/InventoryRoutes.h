#pragma once

namespace backend {

class BackendServer;

// The user's unopened packs and their opening: only the caller's own packs
// open, each once; a repeated open answers with the same cards and changes
// nothing. Also the user's card-hunt covers.
class InventoryRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
