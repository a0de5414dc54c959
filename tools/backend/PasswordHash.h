#pragma once

#include <string>

namespace backend {

// Passwords are kept as salted PBKDF2-HMAC-SHA256 digests, never in clear.
class PasswordHash {
public:
    struct Stored {
        std::string salt;    // hex
        std::string digest;  // hex
    };
    static Stored Make(const std::string& password);
    static bool Matches(const std::string& password, const Stored& stored);
};

}  // namespace backend
