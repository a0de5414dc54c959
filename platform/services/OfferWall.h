#pragma once

#include <string>

#include "engine/Event.h"

namespace platform {

// Offers by placement, with currency the user earns and the app claims. A
// placement's content is asked for through the set-up (AdSetup); the answer and
// what happens to shown content come back as events.
class OfferWall {
public:
    virtual ~OfferWall() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual void ShowPlacement(const std::string& placement) = 0;
    virtual void ClaimCurrency() = 0;
    // Shows the content a placement's last request brought.
    virtual void ShowContent(const std::string& placement) = 0;

    engine::Event<const std::string&> placementClosed;       // placement
    engine::Event<int, const std::string&> currencyClaimed;  // amount, currency
    engine::Event<const std::string&, bool> requestSucceeded;             // placement, content available
    engine::Event<const std::string&, const std::string&> requestFailed;  // placement, error
    engine::Event<const std::string&> contentShown;                       // placement
    engine::Event<const std::string&> contentDismissed;                   // placement
};

}  // namespace platform
