#pragma once

#include <string>

#include "platform/services/CallLog.h"
#include "platform/services/OfferWall.h"

namespace platform {

// Records every call and raises the wall's events when a test says so.
class OfferWallSandbox : public OfferWall {
public:
    const CallLog& Log() const { return log_; }
    void RaisePlacementClosed(const std::string& placement);
    // The currency the next ClaimCurrency hands out (then nothing).
    void SetClaimable(int amount, const std::string& currency);

    void Initialize(const std::string& appKey) override;
    void ShowPlacement(const std::string& placement) override { log_.Record("ShowPlacement", {placement}); }
    void ClaimCurrency() override;

private:
    int claimable_ = 0;
    std::string currency_;
    CallLog log_;
};

}  // namespace platform
