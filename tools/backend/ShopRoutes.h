#pragma once

namespace backend {

class BackendServer;

// The coin store: brands, packs, boxes and coin bundles of the store catalogue,
// and buying packs with coins, checked against the backend's own balance,
// stock, one-time rule and limit per purchase.
class ShopRoutes {
public:
    static constexpr int kMaxQuantity = 20;

    static void Register(BackendServer& server);
};

}  // namespace backend
