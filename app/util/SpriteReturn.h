#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Texture.h"

// Image files on disk to textures and sprites. Holds no state.
class SpriteReturn {
public:
    static SpriteReturn& Instance();

    // The file decoded as a PNG or JPEG image; none when it is missing or does not decode.
    std::shared_ptr<const engine::Texture> LoadTexture(const std::string& filePath) const;
    // A sprite over the whole image with its pivot at the lower-left corner.
    std::shared_ptr<engine::Sprite> getSprite(const std::string& path) const;
    // The last path segment of a picture address: "" for an empty one, the whole
    // text when it has no "/" or its only "/" leads.
    static std::string getOnlyProfilePicFileName(const std::string& url);
};
