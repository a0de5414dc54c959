#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

class SharedRoot;

// One choice of an avatar list: a built-in avatar, or the picture a Facebook
// sign-in left on the device ("fbpic").
struct AvatarDataModel {
    static constexpr const char* kFacebookFileName = "fbpic";

    bool isSelected = false;
    std::string imageUrl;  // the avatar host's address of the picture
    std::string fileName;  // "fbpic" for the Facebook picture, empty for built-in avatars
    int32_t index = 0;     // the built-in avatar's position in the avatar images

    bool IsFacebookPicture() const { return fileName == kFacebookFileName; }
};

// The built-in avatar images the app ships, in order, each named as its file on
// the avatar host (without ".jpg").
class AvatarImages {
public:
    // The file names, in order.
    static const std::vector<std::string>& Names();
    // The root object's list; the first time it is asked for, read from the app's resources when empty.
    static const std::vector<std::shared_ptr<const engine::Sprite>>& Of(SharedRoot& root);
    // The avatar host's address, without a trailing "/"; empty without a configuration.
    static std::string BaseAddress();
    // The text after the last "/", the whole text when there is none.
    static std::string FileName(const std::string& address);
};
