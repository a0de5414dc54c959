#pragma once

#include <optional>
#include <string>

namespace backend {

class BackendServer;

// The store's side of a real-money purchase on a desktop, a party apart from
// the app: it charges for a product, records the payment and issues the
// receipt, signed with a private key only it holds (kept in the state folder,
// or made for the run without one). The purchase route checks receipts with
// the public key and against the recorded payments.
class PaymentRoutes {
public:
    static constexpr const char* kKeyFile = "payment-key.pem";

    // Registers the charge route at the configured payment service address;
    // the public key (PEM), or nothing when no key could be had.
    static std::optional<std::string> Register(BackendServer& server, const std::string& stateDir,
                                               std::string* error = nullptr);
};

}  // namespace backend
