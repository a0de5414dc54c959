#pragma once

#include <map>
#include <string>

#include "engine/Event.h"

namespace platform {

using AttributionData = std::map<std::string, std::string>;

// The install-attribution service.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void TrackEvent(const std::string& name, const AttributionData& values) = 0;
    // The app was opened from an attributed link.
    engine::Event<const AttributionData&> appOpenAttribution;
};

}  // namespace platform
