#pragma once

#include <string>

#include "engine/Event.h"

namespace platform {

// Interstitial videos by zone. Events are raised on the main thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsReady(const std::string& zone) const = 0;
    virtual void Show(const std::string& zone) = 0;

    engine::Event<const std::string&> adStarted;                      // zone
    engine::Event<const std::string&, bool> adFinished;               // zone, watched to the end
    engine::Event<const std::string&, const std::string&> adFailed;  // zone, error
};

}  // namespace platform
