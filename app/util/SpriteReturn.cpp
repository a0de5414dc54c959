/*
 * Turns picture files into textures and sprites, and cuts file names out of picture addresses.
 * getSprite builds on LoadTexture, and a failure at any step comes back as null, so callers must
 * check the result.
 */
#include "app/util/SpriteReturn.h"

#include "platform/Files.h"
#include "platform/image/ImageDecoder.h"

SpriteReturn& SpriteReturn::Instance() {
    static SpriteReturn instance;
    return instance;
}

std::shared_ptr<const engine::Texture> SpriteReturn::LoadTexture(const std::string& filePath) const {
    if (!platform::Files::Exists(filePath)) return nullptr;
    // The read is given a size limit, and a file that yields no bytes ends here, before decoding.
    auto bytes = platform::Files::ReadOwnFile(filePath, platform::ImageDecoder::kMaxPictureFileBytes);
    if (!bytes) return nullptr;
    auto texture = platform::ImageDecoder::Decode(*bytes, filePath);
    if (!texture) return nullptr;
    return std::make_shared<const engine::Texture>(std::move(*texture));
}

std::shared_ptr<engine::Sprite> SpriteReturn::getSprite(const std::string& path) const {
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    return platform::ImageDecoder::MakeSprite(texture, {0.0f, 0.0f}, path);
}

std::string SpriteReturn::getOnlyProfilePicFileName(const std::string& url) {
    if (url.empty()) return "";
    size_t last = url.find_last_of('/');
    if (last == std::string::npos) return url;
    if (last == 0) return url;  // the only "/" is the first character
    // A trailing "/" gives an empty name, and a query stays attached: "pics/a.png?v=2" gives
    // "a.png?v=2".
    return url.substr(last + 1);
}
