#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    static constexpr uint32_t kReplacement = 0xFFFD;

    // Decodes the code point at text[i] and advances i past it. A malformed or
    // overlong sequence, a surrogate or a value above U+10FFFF reads as U+FFFD
    // and consumes one byte.
    static uint32_t Next(std::string_view text, size_t& i);
    static void Append(std::string& out, uint32_t codePoint);
};

}  // namespace platform
