#pragma once

#include "platform/json/Json.h"

namespace backend {

class BackendServer;
class BackendState;
struct UserAccount;

// The social graph: all users, friends, followers and followed users with
// paging and a keyword, follow, unfollow, block, and another user's record.
class SocialRoutes {
public:
    static void Register(BackendServer& server);
    // The user's record with its friend, follower and following counts as the graph has them.
    static platform::Json WithCounts(const BackendState& state, const UserAccount& user);
};

}  // namespace backend
