#pragma once

#include <string>

#include "platform/services/CallLog.h"
#include "platform/services/Attribution.h"

namespace platform {

// Records every call; tests inject the link attributions the service would send.
class AttributionSandbox : public Attribution {
public:
    const CallLog& Log() const { return log_; }
    void InjectAppOpenAttribution(const AttributionData& data);

    void Initialize(const std::string& devKey, const std::string& appId) override;
    void SetCustomerUserId(const std::string& userId) override { log_.Record("SetCustomerUserId", {userId}); }
    void TrackEvent(const std::string& name, const AttributionData& values) override;

private:
    CallLog log_;
};

}  // namespace platform
