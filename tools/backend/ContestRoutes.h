#pragma once

#include <cstdint>
#include <string>

namespace backend {

class BackendServer;

// The contest service: the hub lists by entry mode, seats reserved, released
// and paid for with coins or through the store, and the rewards of finished
// contests. The backend decides VIP time, seats, passcodes and balances itself.
class ContestRoutes {
public:
    static constexpr int64_t kReservationSeconds = 15 * 60;
    static constexpr int kPasscodeTries = 5;
    static constexpr int64_t kPasscodeWindow = 10 * 60;

    static void Register(BackendServer& server, const std::string& receiptPublicKey);
};

}  // namespace backend
