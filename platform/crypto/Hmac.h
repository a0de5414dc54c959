#pragma once

#include <string>
#include <string_view>

namespace platform {

class Hmac {
public:
    // HMAC-SHA256 of bytes under key: 64 lower-case hex digits.
    static std::string Sha256Hex(std::string_view key, std::string_view bytes);
    // Compares two texts in time that does not depend on where they differ.
    static bool SameText(std::string_view a, std::string_view b);
};

}  // namespace platform
