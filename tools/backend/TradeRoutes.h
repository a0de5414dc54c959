#pragma once

#include "platform/json/Json.h"

namespace backend {

class BackendServer;

// Trades between users: the open, featured and alert lists, one trade, creating
// and withdrawing trades, bids and their answers, and the first-run tour's bot
// trade. Trades and bids put up copies their callers own and hold them until
// they end; an accepted bid swaps both sides' copies in the same request.
class TradeRoutes {
public:
    static void Register(BackendServer& server);
    // After bids left a trade: a running trade waits while a live bid remains.
    static void Settle(platform::Json& trade);
};

}  // namespace backend
