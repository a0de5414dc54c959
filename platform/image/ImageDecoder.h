#pragma once

#include <cstdint>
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
    // A picture file the app keeps (cached downloads) is read only up to this size.
    static constexpr size_t kMaxPictureFileBytes = 16u << 20;

    // 8-bit RGBA, rows from the top. Nothing for bytes that are not a whole
    // PNG or JPEG image (other formats, truncated or corrupt data); error (when
    // given) says why.
    static std::optional<engine::Texture> Decode(std::string_view bytes, const std::string& name = {},
                                                 std::string* error = nullptr);

    // Downloaded pictures are held within one budget of pixels: a picture is
    // made smaller to fit what is left of it, and refused once too little is
    // left. The budget is given back when the texture goes.
    static constexpr int64_t kDownloadedPixelBudget = 64ll << 20;  // 256 MiB of RGBA
    // Pictures being decoded at once may hold at most this many pixels' worth
    // of the decoder's buffers (256 MiB), reckoned from their headers; a
    // picture that would pass it is refused before it is decoded.
    static constexpr int64_t kDecodingPixelBudget = 64ll << 20;
    // Banners and thumbnails never need more than this on a side.
    static constexpr int kMaxBannerSide = 2048;
    // Smallest side worth keeping when the budget is tight.
    static constexpr int kMinBudgetSide = 64;

    // Decode for a downloaded picture: scaled down (aspect kept) to at most
    // maxSide on a side and to what the budget has left. Call it off the main
    // thread. Null for bytes that are not an image or a budget that is spent.
    static std::shared_ptr<const engine::Texture> DecodeDownloaded(std::string_view bytes, const std::string& name,
                                                                   int maxSide = kMaxSide,
                                                                   std::string* error = nullptr);
    // Pixels of downloaded pictures alive now.
    static int64_t DownloadedPixelsInUse();

    // Area-averaged copy that fits within maxWidth x maxHeight (aspect kept);
    // the texture itself when it already fits.
    static engine::Texture Downscale(const engine::Texture& texture, int maxWidth, int maxHeight);

    // DecodeDownloaded on a worker; done runs on the main thread with the
    // texture, or null when the bytes were not an image.
    static void DecodeAsync(std::string bytes, std::string name,
                            std::function<void(std::shared_ptr<const engine::Texture>)> done,
                            int maxSide = kMaxSide);

    // A sprite over the whole texture; pivot is relative (0..1, from the
    // lower-left corner; 0.5, 0.5 is the centre).
    static std::shared_ptr<engine::Sprite> MakeSprite(std::shared_ptr<const engine::Texture> texture,
                                                      engine::Vector2 pivot = {0.5f, 0.5f}, std::string name = {});

    // Teaches the resource system to load Texture and Sprite from image files
    // under the resource folder ("Images/Logo" finds "Images/Logo.png").
    static void RegisterLoaders(engine::Resources& resources);
};

}  // namespace platform
