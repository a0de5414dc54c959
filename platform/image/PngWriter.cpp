/*
 * Checks a texture's size, has stb_image_write encode it as PNG into a string in memory, and for
 * Write hands those bytes to the atomic file writer. A failed encode ends before a file is
 * touched.
 */
#include "platform/image/PngWriter.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "platform/Files.h"

namespace platform {

std::optional<std::string> PngWriter::Encode(const engine::Texture& texture, Channels channels) {
    // The encoder is given a bare pointer and reads height rows of width * 4 bytes, so the buffer
    // must match exactly: 2 by 3 needs 24 bytes.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        return std::nullopt;
    std::string out;
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (channels == Channels::Rgb) {
        std::vector<uint8_t> rgb;
        rgb.reserve(texture.pixels.size() / 4 * 3);
        // Copies three bytes of every four, so 24 bytes become 18.
        for (size_t i = 0; i < texture.pixels.size(); i += 4) rgb.insert(rgb.end(), &texture.pixels[i], &texture.pixels[i] + 3);
        if (!stbi_write_png_to_func(sink, &out, texture.width, texture.height, 3, rgb.data(), texture.width * 3))
            return std::nullopt;
        return out;
    }
    if (!stbi_write_png_to_func(sink, &out, texture.width, texture.height, 4, texture.pixels.data(), texture.width * 4))
        return std::nullopt;
    return out;
}

bool PngWriter::Write(const engine::Texture& texture, const std::string& path, Channels channels) {
    auto bytes = Encode(texture, channels);
    return bytes && Files::WriteAtomic(path, *bytes);
}

}  // namespace platform
