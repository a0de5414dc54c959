#pragma once

namespace backend {

class BackendServer;

// What the settings screen asks of the backend: the password change, promo
// codes, the user's referral code, the contact form, and the list of blocked
// users with unblocking.
class SettingsRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
