#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace backend {

class BackendServer;
struct BackendCall;
struct OwnedPack;

// Delivery of real-money purchases: the billing sandbox's receipt is checked
// (signature, product, state), credited once per purchase token on the
// backend's own balances, and answered with the reply record of the item's kind.
class PurchaseRoutes {
public:
    static void Register(BackendServer& server);

    // count unopened packs of kind for the caller, each with perPack new copies
    // of random catalogue cards (their cards appended to cardsOut); the user's
    // packs score grows by count.
    static std::vector<const OwnedPack*> MakeOwnedPacks(BackendCall& call, const std::string& kind,
                                                        const std::string& purchaseId, int count, int perPack,
                                                        platform::Json& cardsOut);
};

}  // namespace backend
