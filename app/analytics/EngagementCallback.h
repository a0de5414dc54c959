#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"

// What the engagement service calls by name, on the persistent object
// "EngagementCallback". Only a campaign action does something: its deep link
// goes to the root object to be routed.
class EngagementCallback : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "EngagementCallback";
    static constexpr const char* kCampaignAction = "OnCampaignAction";
    static constexpr const char* kActivityAppeared = "OnActivityAppeared";
    static constexpr const char* kActivityDismissed = "OnActivityDismissed";
    static constexpr const char* kUserInfoUpdated = "OnUserInfoUpdated";
    static constexpr const char* kUserInfoUploaded = "OnUserInfoUploaded";

    // Where a campaign action's link goes (the root object's router), given by the
    // shell's wiring; until then an action is dropped.
    void Connect(std::function<void(const std::string& callbackText)> route) { route_ = std::move(route); }

    void Awake() override;

    // callbackText: a JSON object whose "deepLink" holds the payload.
    void OnCampaignAction(const std::string& callbackText);

private:
    std::function<void(const std::string&)> route_;
    engine::ScopedSubscription actions_;
};
