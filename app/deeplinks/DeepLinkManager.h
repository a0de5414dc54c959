#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>

#include "app/screens/SceneType.h"
#include "model/home/HomeRecords.h"

class SceneController;

// Routes one payload (push data, launch intent, campaign action, attribution
// result, inbox item, banner) to its scene with the tab to open and one piece of data.
class DeepLinkManager {
public:
    // What the router uses of the root object, given by whoever makes it. Without them
    // a payload routes nowhere, signs nobody out and counts the user as a guest.
    struct Root {
        std::function<void()> logout;
        std::function<bool()> isRegisteredUser;
        std::function<void()> clearPayload;  // forgets the payload kept for the next routing point
        std::function<SceneController*()> sceneController;
    };

    DeepLinkManager() = default;
    explicit DeepLinkManager(Root root) : root_(std::move(root)) {}

    SceneType sceneType = SceneType::None;
    // False until the root object has handled its start-up user record.
    bool IsInitialized = false;
    // Where the payload came from: only payloads raised inside the app may sign the user out.
    enum class Origin { InApp, Outside };

    bool SwitchScreen(const Others& payload, Origin origin = Origin::InApp);
    // False when the text is not a payload.
    bool LoadPayLoadData(const std::string& json, Origin origin = Origin::InApp);
    void CreateScreen(std::any data, int tabNumber);

    // Only http and https addresses leave the app.
    static bool IsWebAddress(const std::string& url);

private:
    Root root_;
};
