#pragma once

#include <string>

#include "platform/services/CallLog.h"
#include "platform/services/EngagementAnalytics.h"

namespace platform {

// Records every call; tests inject the campaign actions the service would send.
class EngagementAnalyticsSandbox : public EngagementAnalytics {
public:
    const CallLog& Log() const { return log_; }
    // As if the user tapped a campaign: raises campaignAction on the main thread.
    void InjectCampaignAction(const Json& action);

    void Initialize(const Json& options) override { log_.Record("Initialize", {}, options); }
    void TrackEvent(const std::string& name, const Json& parameters) override {
        log_.Record("TrackEvent", {name}, parameters);
    }
    void TrackPageView(const std::string& page, const std::string& parameters) override {
        log_.Record("TrackPageView", {page, parameters});
    }
    void ShowActivity(const std::string& tag, int activityType) override {
        log_.Record("ShowActivity", {tag, std::to_string(activityType)});
    }
    void SetUserInfo(const Json& info) override { log_.Record("SetUserInfo", {}, info); }
    void HandlePushPayload(const Json& payload) override { log_.Record("HandlePushPayload", {}, payload); }
    void Terminate() override { log_.Record("Terminate"); }

private:
    CallLog log_;
};

}  // namespace platform
