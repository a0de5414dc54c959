/*
 * Runs the Facebook sign-in as a chain of callbacks: start the kit, log in, then request the
 * profile and the picture together. Init enters the chain at the first stage still open. StepDone
 * counts the two replies and answers the screen with a copy of userInfo, or with null if either
 * failed; a failed start or login also answers null and drops userInfo. The callbacks capture
 * this, so the manager has to outlive them.
 */
#include "app/social/FBManager.h"

#include <vector>

#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/UIManager.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "model/AppConfig.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"

namespace {
platform::SocialSignIn& Facebook() { return platform::Services::SocialLogin(platform::SocialProvider::Facebook); }

std::string TextOf(const platform::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string FBManager::FB_PROFILE_IMAGE_URL() { return platform::PlayerPrefs::GetString(kUrlKey, ""); }
void FBManager::SetFB_PROFILE_IMAGE_URL(const std::string& url) { platform::PlayerPrefs::SetString(kUrlKey, url); }

std::string FBManager::FB_PROFILE_IMAGE_BASE_URL() {
    const AppConfig* config = AppConfig::Instance();
    return platform::PlayerPrefs::GetString(kBaseUrlKey, config ? config->socialPictureHost : std::string());
}
void FBManager::SetFB_PROFILE_IMAGE_BASE_URL(const std::string& url) {
    platform::PlayerPrefs::SetString(kBaseUrlKey, url);
}

std::string FBManager::SchemeAndHost(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return "";
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (host.empty()) return "";
    return url.substr(0, hostStart) + host;
}

void FBManager::Init() {
    platform::SocialSignIn& facebook = Facebook();
    if (!facebook.IsInitialized()) {
        facebook.SetHideAppCallback(OnHideApp);
        facebook.Initialize([this] { InitCallback(); });
        return;
    }
    if (!facebook.IsLoggedIn()) {
        LogIn();
        return;
    }
    RequestProfileAndPicture();
}

void FBManager::InitCallback() {
    platform::SocialSignIn& facebook = Facebook();
    if (!facebook.IsInitialized()) {
        // The kit could not start: the panel waiting under its spinner hears of it and says so.
        userInfo.reset();
        screens.Answer(ESocialNetworkType::Facebook, nullptr);
        ShowInitFailure();
        return;
    }
    facebook.ActivateApp();
    userInfo = FacebookUserInfo{};
    if (facebook.IsLoggedIn()) RequestProfileAndPicture();
    else LogIn();
}

void FBManager::ShowInitFailure() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    LocalizationManager& text = LocalizationManager::Instance();
    ui->alertViewController->CreateAlert(text.GetText("Warning"), text.GetText("SocialSignInUnavailable"),
                                         AlertType::Information, {platform::Text::ToUpper(text.GetText("Ok"))},
                                         nullptr);
}

void FBManager::LogIn() {
    Facebook().LoginWithReadPermissions(std::vector<std::string>(std::begin(premissions), std::end(premissions)),
                                        [this](const platform::SignInResult& result) {
                                            AuthCallBack(result.status == platform::SignInStatus::Success);
                                        });
}

void FBManager::AuthCallBack(bool loggedIn) {
    // Both the login result and the kit's own state must say that the user is signed in. Any other
    // outcome ends below with a null answer, so the waiting screen still hears back.
    if (loggedIn && Facebook().IsLoggedIn()) {
        RequestProfileAndPicture();
        return;
    }
    userInfo.reset();
    screens.Answer(ESocialNetworkType::Facebook, nullptr);
}

void FBManager::RequestProfileAndPicture() {
    auto current = Facebook().CurrentProfile();
    token = current ? current->accessToken : std::string();
    if (!userInfo) userInfo = FacebookUserInfo{};
    // The new number makes replies to an earlier pair of requests stale; each callback compares
    // its own copy with attempt_ and drops out if they differ. The counters are reset before
    // either request goes out, so even a reply delivered at once finds them ready.
    const int attempt = ++attempt_;
    stepsLeft_ = 2;
    failed_ = false;
    getProfile(attempt);
    getProfilePic(attempt);
}

void FBManager::getProfile(int attempt) {
    Facebook().GraphRequest(kProfileQuery, [this, attempt](const platform::GraphReply& reply) {
        if (attempt != attempt_) return;
        platform::Json me;
        const bool ok = reply.error.empty() && platform::ParseJson(reply.json, me) && me.is_object();
        if (ok && userInfo) {
            // A key missing from the reply leaves its field as it was, while a value that is not a
            // string becomes "" through TextOf.
            if (me.contains("id")) userInfo->id = TextOf(me, "id");
            if (me.contains("first_name")) userInfo->firstName = TextOf(me, "first_name");
            if (me.contains("last_name")) userInfo->lastName = TextOf(me, "last_name");
            if (me.contains("gender")) userInfo->gender = TextOf(me, "gender");
            if (me.contains("email")) userInfo->email = TextOf(me, "email");
            userInfo->fbAT = token;
        }
        StepDone(attempt, ok);
    });
}

void FBManager::getProfilePic(int attempt) {
    Facebook().GraphRequest(kPictureQuery, [this, attempt](const platform::GraphReply& reply) {
        if (attempt != attempt_) return;
        platform::Json body;
        const bool readable = reply.error.empty() && platform::ParseJson(reply.json, body) && body.is_object() &&
                              body.contains("data") && body["data"].is_object();
        const std::string url = readable ? TextOf(body["data"], "url") : std::string();
        if (!readable || !userInfo) {
            StepDone(attempt, false);
            return;
        }
        // An account without a picture: nothing to fetch.
        if (url.empty()) {
            StepDone(attempt, true);
            return;
        }
        userInfo->profilePicURL = url;
        SetFB_PROFILE_IMAGE_URL(url);
        SetFB_PROFILE_IMAGE_BASE_URL(SchemeAndHost(url));
        // The addresses are saved before the download starts, so they are kept even if the image
        // never arrives.
        platform::PlayerPrefs::Save();
        const AppConfig* config = AppConfig::Instance();
        if (!download_ || !config) {
            StepDone(attempt, true);
            return;
        }
        const std::string folder = config->ProfilePicsPath();
        // The file name is the same for every picture, so the old file is removed first; otherwise
        // a failed download would leave the previous picture under that name.
        if (auto old = platform::SafeJoin(folder, FB_PROFILE_IMAGE_NAME)) {
            platform::Files::Remove(*old);
            userInfo->localImgPath = *old;
        }
        // With or without an image, the step ends when the download does.
        download_(url, folder, FB_PROFILE_IMAGE_NAME, [this, attempt](std::shared_ptr<const engine::Sprite> sprite) {
            // The download can outlast its attempt, so the number is checked again here: a late
            // image must not end up in the record of a newer request.
            if (attempt != attempt_) return;
            if (sprite && userInfo) userInfo->profilePicture = sprite->texture;
            StepDone(attempt, true);
        });
    });
}

void FBManager::StepDone(int attempt, bool ok) {
    // stepsLeft_ goes from 2 to 1 to 0, and only the reply that brings it to 0 answers the screen.
    // If the profile fails first, failed_ remembers it and the picture is still awaited; its
    // success then gives a null answer all the same.
    if (attempt != attempt_ || stepsLeft_ <= 0) return;
    if (!ok) failed_ = true;
    if (--stepsLeft_ > 0) return;
    if (failed_ || !userInfo) {
        userInfo.reset();
        screens.Answer(ESocialNetworkType::Facebook, nullptr);
        return;
    }
    FacebookUserInfo info = *userInfo;
    SocialUserInfo answer = info;
    // The pointer refers to a local, so a receiver has to copy whatever it wants to keep. userInfo
    // itself stays filled after the answer.
    screens.Answer(ESocialNetworkType::Facebook, &answer);
}

// Game time stops while the kit covers the app. Coming back sets the scale to 1, whatever it was
// before.
void FBManager::OnHideApp(bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.0f : 0.0f; }

void FBManager::Logout() {
    if (!Facebook().IsLoggedIn()) return;
    Facebook().Logout();
}
