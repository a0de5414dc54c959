#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}
struct Others;

// What the home widgets, the inbox and the news feed ask of the root object:
// the loading spinner, picture downloads into a cache folder, the signed-in
// user's id, the payload router, the registered-user test and guest prompt,
// the store's entry note, the tour flag and the current main screen. The user,
// routing, guest test and prompt, store note and tour flag go to the root
// object when one runs; the spinner, downloads and profile pictures are
// connected by whoever starts the app. A test scripts what it needs; without
// either each has a plain default (no spinner, a direct download, no user, no
// routing, a guest outside the tour).
struct HomeServices {
    using SpriteHandler = std::function<void(std::shared_ptr<const engine::Sprite>)>;

    std::function<void()> startLoadingSpinner;
    std::function<void()> stopLoadingSpinner;
    // Fetches url into folder/fileName (the name is confined to the folder) and
    // hands back the picture, or null when none could be had.
    std::function<void(const std::string& url, const std::string& folder, const std::string& fileName,
                       SpriteHandler done)>
        downloadFile;
    std::function<std::string()> userId;
    std::function<void(const Others& payload)> switchScreen;
    std::function<bool()> isRegisteredUser;  // default: a guest
    std::function<void(const std::string& title, const std::string& text, bool withImage)> createOnboardingAlert;
    // How the store was reached, for its analytics ("ClickOnBanner", ...).
    std::function<void(const std::string& how)> setStoreDriven;
    // The user record's on_boarding (0 during the first-run tour); default 1.
    std::function<int()> onBoarding;
    // A user's profile picture (default: a download of the URL into the cache folder).
    std::function<void(const std::string& url, bool isMyAccount, const std::string& nickname, SpriteHandler done)>
        profilePicture;
    // The store's chase-card pack pop-up for a collection.
    std::function<void(const std::string& collectionId)> showPacksPopUp;
    // Whether Home is the current main screen; default: asks the screen stack.
    std::function<bool()> isHomeCurrent;

    static HomeServices& Current();
    static void Reset();

    static void StartLoadingSpinner();
    static void StopLoadingSpinner();
    static void DownloadFile(const std::string& url, const std::string& folder, const std::string& fileName,
                             SpriteHandler done);
    static std::string UserId();
    static void SwitchScreen(const Others& payload);
    static bool IsRegisteredUser();
    static void CreateOnboardingAlert(const std::string& title, const std::string& text, bool withImage);
    static void SetStoreDriven(const std::string& how);
    static int OnBoarding();
    static bool IsHomeCurrent();
    static void ProfilePicture(const std::string& url, bool isMyAccount, const std::string& nickname,
                               SpriteHandler done);
    static void ShowPacksPopUp(const std::string& collectionId);
    // The last path segment of a URL, without query or fragment: the cache name of its picture.
    static std::string UrlFileName(const std::string& url);
};
