#pragma once

#include <any>
#include <string>

#include "app/screens/SceneType.h"
#include "model/home/HomeRecords.h"

// Routes one payload (push data, launch intent, campaign action, attribution
// result, inbox item, banner) to its scene with the tab to open and one piece of data.
class DeepLinkManager {
public:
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
};
