#include "platform/image/PngWriter.h"

#include <stb_image_write.h>

#include "platform/Files.h"

namespace platform {

std::optional<std::string> PngWriter::Encode(const engine::Texture& texture) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        return std::nullopt;
    std::string out;
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &out, texture.width, texture.height, 4, texture.pixels.data(), texture.width * 4))
        return std::nullopt;
    return out;
}

bool PngWriter::Write(const engine::Texture& texture, const std::string& path) {
    auto bytes = Encode(texture);
    return bytes && Files::WriteAtomic(path, *bytes);
}

}  // namespace platform
