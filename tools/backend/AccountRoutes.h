#pragma once

namespace backend {

class BackendServer;

// The time-stamp service, sign-in (e-mail, guest, social), registration,
// password reset, the signed-in user's record, avatar settings and
// achievements.
class AccountRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
