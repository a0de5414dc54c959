#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {
class Resources;
}

namespace platform {

// PNG and JPEG bytes to textures and sprites.
class ImageDecoder {
public:
    // Images wider or taller than this are refused rather than decoded.
    static constexpr int kMaxSide = 8192;

    // 8-bit RGBA, rows from the top. Nothing for bytes that are not a whole
    // PNG or JPEG image (other formats, truncated or corrupt data); error (when
    // given) says why.
    static std::optional<engine::Texture> Decode(std::string_view bytes, const std::string& name = {},
                                                 std::string* error = nullptr);

    // Decodes on a worker; done runs on the main thread with the texture, or
    // null when the bytes were not an image.
    static void DecodeAsync(std::string bytes, std::string name,
                            std::function<void(std::shared_ptr<const engine::Texture>)> done);

    // A sprite over the whole texture; pivot is relative (0..1, from the
    // lower-left corner; 0.5, 0.5 is the centre).
    static std::shared_ptr<engine::Sprite> MakeSprite(std::shared_ptr<const engine::Texture> texture,
                                                      engine::Vector2 pivot = {0.5f, 0.5f}, std::string name = {});

    // Teaches the resource system to load Texture and Sprite from image files
    // under the resource folder ("Images/Logo" finds "Images/Logo.png").
    static void RegisterLoaders(engine::Resources& resources);
};

}  // namespace platform
