/*
 * Paints a striped RGB fade whose colours and stripe width come from a hash of the name, then
 * encodes it in memory, with stb_image_write passing its output to Append. Equal names and sizes
 * give equal pixels.
 */
#include "tools/backend/GeneratedImages.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace backend {
namespace {

uint32_t Fnv1a(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string GeneratedImages::Png(std::string_view name, int width, int height) {
    // The limit keeps the pixel buffer at or below 4096 * 4096 * 3 bytes, about 50 MB.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
    uint32_t hash = Fnv1a(name);
    // Each channel takes 7 bits of its own hash byte plus 64, so it lies in 64 to 191, neither
    // near black nor near white.
    const uint8_t base[3] = {static_cast<uint8_t>(64 + (hash & 0x7f)), static_cast<uint8_t>(64 + ((hash >> 8) & 0x7f)),
                             static_cast<uint8_t>(64 + ((hash >> 16) & 0x7f))};
    // The top hash byte gives 8 to 31 pixels: a byte of 200 makes 8 + 200 % 24 = 16.
    const int stripe = 8 + static_cast<int>((hash >> 24) % 24);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A vertical fade with diagonal stripes.
            int shade = 255 - (y * 96) / height;
            // x + y is constant along a diagonal. With a stripe of 16, sums 0 to 15 are lightened
            // and 16 to 31 are not.
            bool band = ((x + y) / stripe) % 2 == 0;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                int v = base[c] * shade / 255 + (band ? 24 : 0);
                p[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
        }
    }
    std::string out;
    if (!stbi_write_png_to_func(Append, &out, width, height, 3, pixels.data(), width * 3)) return {};
    return out;
}

}  // namespace backend
