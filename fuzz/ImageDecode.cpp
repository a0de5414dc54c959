// Any bytes as a picture: a texture whose pixels match its size, or nothing;
// the downloaded-picture path keeps its side limit and gives its budget back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "platform/image/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    using platform::ImageDecoder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto tex = ImageDecoder::Decode(bytes, "f")) {
        if (tex->width <= 0 || tex->height <= 0) __builtin_trap();
        if (tex->width > ImageDecoder::kMaxSide || tex->height > ImageDecoder::kMaxSide) __builtin_trap();
        if (tex->pixels.size() != static_cast<size_t>(tex->width) * tex->height * 4) __builtin_trap();
    }
    const int64_t before = ImageDecoder::DownloadedPixelsInUse();
    {
        auto small = ImageDecoder::DecodeDownloaded(bytes, "f", 32);
        if (small && (small->width > 32 || small->height > 32)) __builtin_trap();
        if (small && small->pixels.size() != static_cast<size_t>(small->width) * small->height * 4) __builtin_trap();
    }
    if (ImageDecoder::DownloadedPixelsInUse() != before) __builtin_trap();
    return 0;
}
