#pragma once

#include <optional>
#include <string>

#include "engine/Texture.h"

namespace platform {

class PngWriter {
public:
    // Rgba keeps the texture's alpha; Rgb drops it (8 bits for each colour, no alpha channel).
    enum class Channels { Rgba, Rgb };
    // The texture as PNG bytes; nothing for an empty or inconsistent texture.
    static std::optional<std::string> Encode(const engine::Texture& texture, Channels channels = Channels::Rgba);
    // Written atomically.
    static bool Write(const engine::Texture& texture, const std::string& path, Channels channels = Channels::Rgba);
};

}  // namespace platform
