#pragma once

#include <optional>
#include <string>

#include "engine/Texture.h"

namespace platform {

class PngWriter {
public:
    // The texture as PNG bytes; nothing for an empty or inconsistent texture.
    static std::optional<std::string> Encode(const engine::Texture& texture);
    // Written atomically.
    static bool Write(const engine::Texture& texture, const std::string& path);
};

}  // namespace platform
