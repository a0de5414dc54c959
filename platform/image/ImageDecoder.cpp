#include "platform/image/ImageDecoder.h"

#include <cstring>

#include <stb_image.h>

#include "engine/Resources.h"
#include "platform/Worker.h"

namespace platform {
namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }

bool IsJpeg(std::string_view b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
           static_cast<unsigned char>(b[2]) == 0xFF;
}

// The JPEG decoder pads a cut-off stream with grey instead of failing, so a
// JPEG must carry its end marker after the start of its scan.
bool JpegIsWhole(std::string_view b) {
    size_t scan = b.find("\xFF\xDA", 2);
    if (scan == std::string_view::npos) return false;
    return b.rfind("\xFF\xD9") != std::string_view::npos && b.rfind("\xFF\xD9") > scan;
}

}  // namespace

std::optional<engine::Texture> ImageDecoder::Decode(std::string_view bytes, const std::string& name,
                                                    std::string* error) {
    bool png = IsPng(bytes);
    if (!png && !IsJpeg(bytes)) {
        Fail(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    if (!png && !JpegIsWhole(bytes)) {
        Fail(error, "truncated JPEG");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Fail(error, "image too large");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        Fail(error, std::string("unreadable image header: ") + stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Fail(error, "image size out of range");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        Fail(error, std::string("corrupt image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    engine::Texture tex;
    tex.width = w;
    tex.height = h;
    tex.name = name;
    tex.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return tex;
}

void ImageDecoder::DecodeAsync(std::string bytes, std::string name,
                               std::function<void(std::shared_ptr<const engine::Texture>)> done) {
    auto result = std::make_shared<std::shared_ptr<const engine::Texture>>();
    Worker::Run(
        [bytes = std::move(bytes), name = std::move(name), result] {
            if (auto tex = Decode(bytes, name)) *result = std::make_shared<const engine::Texture>(std::move(*tex));
        },
        [result, done = std::move(done)] {
            if (done) done(*result);
        });
}

std::shared_ptr<engine::Sprite> ImageDecoder::MakeSprite(std::shared_ptr<const engine::Texture> texture,
                                                         engine::Vector2 pivot, std::string name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    float w = static_cast<float>(texture->width);
    float h = static_cast<float>(texture->height);
    sprite->rect = engine::Rect(0, 0, w, h);
    sprite->pivot = engine::Vector2(pivot.x * w, pivot.y * h);
    sprite->name = name.empty() ? texture->name : std::move(name);
    sprite->texture = std::move(texture);
    return sprite;
}

void ImageDecoder::RegisterLoaders(engine::Resources& resources) {
    resources.RegisterLoader<engine::Texture>(
        [](engine::Resources& r, const std::string& path) -> std::shared_ptr<const engine::Texture> {
            auto bytes = r.ReadBytes(path);
            if (!bytes) return nullptr;
            std::string name = path.substr(path.find_last_of('/') + 1);
            auto tex = Decode(*bytes, name);
            return tex ? std::make_shared<const engine::Texture>(std::move(*tex)) : nullptr;
        });
    resources.RegisterLoader<engine::Sprite>(
        [](engine::Resources& r, const std::string& path) -> std::shared_ptr<const engine::Sprite> {
            auto tex = r.Load<engine::Texture>(path);
            return tex ? MakeSprite(tex, {0.5f, 0.5f}, tex->name) : nullptr;
        });
}

}  // namespace platform
