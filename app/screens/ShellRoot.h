#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/SceneType.h"
#include "app/screens/ScreenId.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlaySoundManager;
class SceneController;
class SceneHandler;
class VIPManager;
struct Others;
namespace engine {
struct Sprite;
}

// What the shell, the home widgets and the top bar read of the root object and
// the running app: one table of entries, each with a plain default, filled by
// the root object when it starts (or by whoever starts the app) and scripted by
// tests. It is per engine run: a new engine starts from the defaults.
struct ShellRoot {
    using SpriteHandler = std::function<void(std::shared_ptr<const engine::Sprite>)>;

    // The joined-or-not state of the contest on the current contest screen.
    struct ContestState {
        bool isFreeContest = false;
        bool isContestJoined = false;
        std::string seasonId;
    };

    // What the shell's services read of the root object. The root object fills
    // these in when it starts and clears them at teardown; until then each reads
    // as empty and the services do without (no interface sounds, no scene
    // controller, the regular look).
    std::function<PlaySoundManager*()> soundManager;
    std::function<SceneController*()> sceneController;
    std::function<bool()> isVIPEnabled;    // the VIP timer's flag
    std::function<VIPManager*()> vipTimer;  // the root object's VIP timer
    // What features change of the root object: its look ("1" or "regular", "2" or
    // "special"), the VIP time a purchase or reward granted (seconds), and the team
    // pictures it caches. Without a root object nothing changes and no logo comes.
    std::function<void(const std::string& type)> setThemeType;
    std::function<void(int32_t vipExpiryTime)> enableVIP;
    std::function<void(const std::string& teamId, SpriteHandler done)> teamLogo;
    std::function<bool()> isSpecialTheme;  // the root object's look is the special theme
    // The handler the current feature scene registered when it started.
    engine::Ref<SceneHandler> sceneHandler;
    // The pack-battle screen sets both while it exists; the screen stack raises
    // the quit confirmation through them.
    engine::Ref<engine::Component> packwarsScreen;
    std::function<void()> createAlertForQuitFromLeft;

    // What the home widgets, the inbox and the news feed ask of the root object:
    // picture downloads into a cache folder, the signed-in
    // user's id, the payload router, the registered-user test and guest prompt,
    // the store's entry note, the tour flag and the current main screen. The user,
    // routing, guest test and prompt, store note and tour flag go to the root
    // object when one runs; downloads and profile pictures are
    // connected by whoever starts the app. A test scripts what it needs; without
    // either each has a plain default (a direct download, no user, no
    // routing, a guest outside the tour).
    struct Home {
        // Fetches url into folder/fileName (the name is confined to the folder) and
        // hands back the picture, or null when none could be had; a loader shows over
        // loaderParent while it runs, when one is given.
        std::function<void(const std::string& url, const std::string& folder, const std::string& fileName,
                           SpriteHandler done, engine::Object* loaderParent)>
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
    };
    Home home;

    // What the top bar and side menu read of the screen stack, the alert queue and
    // the feature screens they guard. Each defaults to the running app's own (the
    // screen stack, the alert queue, the scene controller, the backend client);
    // the feature checks default to "no such screen". Tests script them.
    struct TopBar {
        std::function<ScreenId()> currentScreen;
        std::function<int()> subViewCount;
        std::function<void()> backToPreviousScreen;
        std::function<void()> dismissAllSubviews;
        // A confirmation alert; tapped gets false for the left button, true for the right.
        std::function<void(const std::string& title, const std::string& text, std::vector<std::string> buttons,
                           std::function<void(bool)> tapped)>
            confirm;
        std::function<void(SceneType scene)> switchScene;
        std::function<SceneType()> currentScene;
        std::function<bool()> hasTokenFile;

        std::function<bool()> packBattleTutorialRunning;
        // The trade screen's tab; none when there is no trade screen.
        std::function<std::optional<int>()> tradeTab;
        std::function<void()> cardHunterBackEvent;
        // Whether the inventory's main panel shows; none when there is no inventory screen.
        std::function<std::optional<bool>()> inventoryMainPanelActive;
        std::function<void()> inventoryBackToMainScreen;
        std::function<std::optional<ContestState>()> contest;
        std::function<bool()> leaderBoardScrollActive;
        std::function<void()> showMainLeaderBoard;
        std::function<bool()> isTeamUpdated;
        std::function<void(const std::string& seasonId)> unReserveContest;
        std::function<void()> sendContestRankAnalytics;
    };
    TopBar topBar;

    static ShellRoot& Current();
    // Each section resets on its own: Reset the shell's entries, ResetHome and
    // ResetTopBar theirs.
    static void Reset();

    static PlaySoundManager* SoundManager();
    static SceneController* Controller();
    static bool IsVIPEnabled();
    static VIPManager* VIPTimer();
    static void SetThemeType(const std::string& type);
    static void EnableVIP(int32_t vipExpiryTime);
    // The team's cached logo: none for an empty id, and no call at all when it is not
    // cached (or there is no root object).
    static void TeamLogo(const std::string& teamId, SpriteHandler done);
    static bool IsSpecialTheme();
    // The registered handler, else the first found among the loaded scenes.
    static SceneHandler* GetSceneHandler();

    // The home widgets' entries.
    static void ResetHome();
    static void DownloadFile(const std::string& url, const std::string& folder, const std::string& fileName,
                             SpriteHandler done, engine::Object* loaderParent = nullptr);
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
    // The cache name of a downloaded picture: a digest of the whole URL, so pictures whose
    // addresses share a last segment ("/users/42/avatar.png", "/users/43/avatar.png") or differ
    // only in the query ("a.png?v=2") are kept apart.
    static std::string CacheFileName(const std::string& url);

    // The top bar's entries.
    static void ResetTopBar();
    static ScreenId CurrentScreen();
    static int SubViewCount();
    static void BackToPreviousScreen();
    static void DismissAllSubviews();
    static void Confirm(const std::string& title, const std::string& text, std::vector<std::string> buttons,
                        std::function<void(bool)> tapped);
    static void SwitchScene(SceneType scene);
    static SceneType CurrentSceneType();
    static bool HasTokenFile();
    static bool PackBattleTutorialRunning();
    static std::optional<int> TradeTab();
    static void CardHunterBackEvent();
    static std::optional<bool> InventoryMainPanelActive();
    static void InventoryBackToMainScreen();
    static std::optional<ContestState> Contest();
    static bool LeaderBoardScrollActive();
    static void ShowMainLeaderBoard();
    static bool IsTeamUpdated();
    static void UnReserveContest(const std::string& seasonId);
    static void SendContestRankAnalytics();
};
