#pragma once

namespace backend {

class BackendServer;

// Trades between users: the open, featured and alert lists, one trade, creating
// and withdrawing trades, bids and their answers, and the first-run tour's bot
// trade. The backend keeps no card collections yet, so cards travel by id.
class TradeRoutes {
public:
    static void Register(BackendServer& server);
};

}  // namespace backend
