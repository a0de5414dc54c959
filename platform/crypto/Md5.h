#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Md5 {
public:
    static std::array<uint8_t, 16> Digest(std::string_view bytes);
    // 32 lower-case hex digits, two per byte in byte order.
    static std::string Hex(std::string_view bytes);
};

}  // namespace platform
