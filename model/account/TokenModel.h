#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonRecord.h"

enum class ESocialNetworkType : int32_t { None = 0, Facebook = 1, GPlus = 2, Apple = 3 };

namespace API {

enum class ELoginType : int32_t { None = 0, Email = 1, Social = 2, Guest = 3 };

// The stored session, kept in the encrypted token file. The login reply's
// `data` has the same shape.
struct TokenModel {
    std::string token;         // bearer of Generic requests
    std::string refreshToken;  // bearer of Token requests
    bool isLoggedIn = false;
    std::string guestId;
    std::string firstName;
    std::string lastName;
    bool isSignedUp = false;
    bool isGuestGameSession = false;
    std::string email;
    ESocialNetworkType eSocialNetworkType = ESocialNetworkType::None;
    ELoginType eLoginType = ELoginType::None;
};
JSON_RECORD(TokenModel, token, refreshToken, isLoggedIn, guestId, firstName, lastName, isSignedUp,
            isGuestGameSession, email, eSocialNetworkType, eLoginType)

}  // namespace API
