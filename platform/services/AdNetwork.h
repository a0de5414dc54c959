#pragma once

#include <cstddef>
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
    // Asks a zone for an interstitial video; the answer comes as ready or failed.
    virtual void RequestInterstitial(const std::string& zone) = 0;
    // Which of count zones a request goes to: uniformly at random.
    virtual size_t PickZone(size_t count) = 0;

    engine::Event<> configurationCompleted;
    engine::Event<const std::string&> interstitialReady;   // zone
    engine::Event<const std::string&> interstitialFailed;  // zone

    engine::Event<const std::string&> adStarted;                      // zone
    engine::Event<const std::string&, bool> adFinished;               // zone, watched to the end
    engine::Event<const std::string&, const std::string&> adFailed;  // zone, error
};

}  // namespace platform
