#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/social/SocialUserInfo.h"

namespace engine {
struct Sprite;
}

// The Facebook adapter: runs the sign-in, fetches the profile and the picture,
// keeps the picture's address in the preferences and its image as "fbpic" in
// the profile-picture folder, and answers the screen that asked. The
// preference properties are class-wide, read by the root object and the
// avatar picker too.
class FBManager {
public:
    static constexpr const char* FB_PROFILE_IMAGE_NAME = "fbpic";
    static constexpr const char* kUrlKey = "FB_PROFILE_IMAGE_URL";
    static constexpr const char* kBaseUrlKey = "FB_PROFILE_IMAGE_BASE_URL";
    static constexpr const char* kProfileQuery = "/me?fields=id,first_name,last_name,gender,email";
    static constexpr const char* kPictureQuery = "/me/picture?height=256&width=256&redirect=false";

    // The address of the user's Facebook picture ("" until one was seen).
    static std::string FB_PROFILE_IMAGE_URL();
    static void SetFB_PROFILE_IMAGE_URL(const std::string& url);
    // Scheme and host of the social network's picture addresses; the configured picture host until a sign-in.
    static std::string FB_PROFILE_IMAGE_BASE_URL();
    static void SetFB_PROFILE_IMAGE_BASE_URL(const std::string& url);
    // "scheme://host[:port]" of an address; "" when it has no scheme and host.
    static std::string SchemeAndHost(const std::string& url);

    // Fetches url into folder/fileName and hands back the picture, or none; given by
    // whoever makes the manager. Without it the profile has no picture.
    using Download = std::function<void(const std::string& url, const std::string& folder, const std::string& fileName,
                                        std::function<void(std::shared_ptr<const engine::Sprite>)> done)>;

    FBManager() = default;
    explicit FBManager(Download download) : download_(std::move(download)) {}

    const std::string premissions[2] = {"public_profile", "email"};
    std::optional<FacebookUserInfo> userInfo;
    std::string token;  // the access token; never logged
    SocialScreens screens;

    void Init();
    void SetScreen(engine::Object* screen, SocialAnswer answer, bool isLoginScreen) {
        screens.Set(screen, std::move(answer), isLoginScreen);
    }
    void Logout();

private:
    void InitCallback();
    static void ShowInitFailure();
    void LogIn();
    void AuthCallBack(bool loggedIn);
    // Both requests go out side by side; the screen hears once both are done.
    void RequestProfileAndPicture();
    void getProfile(int attempt);
    void getProfilePic(int attempt);
    void StepDone(int attempt, bool ok);
    static void OnHideApp(bool isGameShown);

    Download download_;
    int attempt_ = 0;
    int stepsLeft_ = 0;
    bool failed_ = false;
};
