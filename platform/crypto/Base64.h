#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64 with padding ("+" and "/"), as text.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing for text that is not Base64 (white space is not allowed).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace platform
