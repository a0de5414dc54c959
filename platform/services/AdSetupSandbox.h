#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/services/AdSetup.h"
#include "platform/services/CallLog.h"

namespace platform {

class AdNetworkSandbox;
class OfferWallSandbox;

// Records every set-up call and keeps what the networks were told, so a test
// (or a person at the desktop) can see which placements exist and whom they credit.
class AdSetupSandbox : public AdSetup {
public:
    AdSetupSandbox() = default;
    // Content requests are answered by the wall, a finished configuration by the network.
    AdSetupSandbox(OfferWallSandbox* wall, AdNetworkSandbox* network) : wall_(wall), network_(network) {}

    const CallLog& Log() const { return log_; }
    const std::set<std::string>& Placements() const { return placements_; }
    const std::string& OfferWallUserId() const { return offerWallUserId_; }
    const std::string& VideoUserId() const { return videoUserId_; }

    void CreatePlacement(const std::string& placement) override;
    void RequestPlacementContent(const std::string& placement) override;
    void SetOfferWallUserId(const std::string& userId) override;
    void ConfigureVideoAds(const std::string& appId, const std::vector<std::string>& zoneIds,
                           const std::string& userId, Orientation orientation) override;

private:
    std::set<std::string> placements_;
    std::string offerWallUserId_;
    std::string videoUserId_;
    OfferWallSandbox* wall_ = nullptr;
    AdNetworkSandbox* network_ = nullptr;
    CallLog log_;
};

}  // namespace platform
