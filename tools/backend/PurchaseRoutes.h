#pragma once

namespace backend {

class BackendServer;

// Delivery of real-money purchases: the billing sandbox's receipt is checked
// (signature, product, state), credited once per purchase token on the
// backend's own balances, and answered with the reply record of the item's kind.
class PurchaseRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
