#pragma once

namespace backend {

class BackendServer;

// The collection family: the catalogue as albums, collections, groups and
// teams; a user's card pages, copies, bookmarks and wish list; the store's
// catalogue cards.
class CardRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
