#pragma once

#include <string>

#include "engine/Event.h"
#include "platform/json/Json.h"

namespace platform {

// The engagement-analytics service: named events with parameters, page views,
// campaign activities shown by tag, user information, push hand-over, and
// campaign actions that carry a deep-link payload back to the app.
class EngagementAnalytics {
public:
    virtual ~EngagementAnalytics() = default;
    virtual void Initialize(const Json& options) = 0;
    virtual void TrackEvent(const std::string& name, const Json& parameters) = 0;
    // A page view with its parameters as JSON text.
    virtual void TrackPageView(const std::string& page, const std::string& parameters) = 0;
    // Shows a campaign activity bound to the tag; activityType -1 means any type.
    virtual void ShowActivity(const std::string& tag, int activityType) = 0;
    virtual void SetUserInfo(const Json& info) = 0;
    virtual void HandlePushPayload(const Json& payload) = 0;
    // Ends the session with the service.
    virtual void Terminate() {}
    // A campaign action the user took (a JSON object; "deepLink" holds the payload).
    engine::Event<const Json&> campaignAction;
};

}  // namespace platform
