#pragma once

#include <string>

// The name of the signed-in user's own social picture in the profile-picture folder.
struct FBManager {
    static constexpr const char* FB_PROFILE_IMAGE_NAME = "fbpic";
    static constexpr const char* kBaseUrlKey = "FB_PROFILE_IMAGE_BASE_URL";
    static constexpr const char* kDefaultBaseUrl = "https://graph.facebook.com";
    // Scheme and host of the social network's picture addresses, as last seen at sign-in.
    static std::string FB_PROFILE_IMAGE_BASE_URL();
};
