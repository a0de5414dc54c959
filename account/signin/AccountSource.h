#pragma once

#include <string>

#include "model/account/TokenModel.h"
#include "model/account/UserRecords.h"

// How the signed-in account signs in, as the user updates carry it: "Email",
// "Social" or "Guest". The record's own source when it names one; otherwise
// the session's login kind, and without one the guest id tells a guest.
class AccountSource {
public:
    static std::string Of(const API::TokenModel& token, const UserDetailsResponseModel* record);
};
