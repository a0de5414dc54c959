#pragma once

#include <string>

#include "engine/Event.h"

namespace platform {

// Offers by placement, with currency the user earns and the app claims.
class OfferWall {
public:
    virtual ~OfferWall() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual void ShowPlacement(const std::string& placement) = 0;
    virtual void ClaimCurrency() = 0;

    engine::Event<const std::string&> placementClosed;       // placement
    engine::Event<int, const std::string&> currencyClaimed;  // amount, currency
};

}  // namespace platform
