#pragma once

#include <functional>
#include <string>
#include <vector>

namespace API {

// One information alert for the shell's alert queue.
struct AlertRequest {
    std::string title;
    std::string description;
    std::vector<std::string> buttonTitles;
    // Called with true when the user presses the button.
    std::function<void(bool)> buttonTapped;
    // The alert resource; empty: the shell's standard alert.
    std::string path = {};
};

// The shell services the backend client calls. The shell connects them at
// start-up, once the engine exists; until then each has a quiet default, so
// the client works headless. Each engine run starts from the defaults.
struct ShellHooks {
    std::function<void(AlertRequest)> queueAlert;                // default: logged, never answered
    std::function<std::string(const std::string&)> getText;      // default: the key itself
    std::function<std::string()> selectedLanguage;               // default: "English"
    std::function<std::string()> region;                         // default: "English"
    std::function<void()> logout;                                // default: nothing
    std::function<void()> goHome;                                // default: nothing
    std::function<void()> stopLoadingSpinner;                    // default: nothing
    std::function<std::string()> signedInUserId;                 // the held user record's user_id; default: ""
    std::function<bool()> isUserVIPEnabled;                      // the VIP timer's flag; default: false

    static ShellHooks& Current();
    // Back to the defaults.
    static void Reset();

    static void QueueAlert(AlertRequest alert);
    static std::string GetText(const std::string& key);
    static std::string SelectedLanguage();
    static std::string Region();
    static void Logout();
    static void GoHome();
    static void StopLoadingSpinner();
    static std::string SignedInUserId();
    static bool IsUserVIPEnabled();
};

}  // namespace API
