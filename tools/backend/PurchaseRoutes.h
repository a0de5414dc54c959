#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/store/StoreRecords.h"
#include "platform/json/Json.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BackendState.h"

namespace backend {

class BackendServer;
struct BackendCall;
struct BackendReply;
struct OwnedPack;
struct Payment;

// Delivery of real-money purchases: the store's receipt is checked (its
// signature under the payment service's public key, the payment recorded
// behind it, its product and state), credited once per purchase token on the
// backend's own balances, and answered with the reply record of the item's kind.
class PurchaseRoutes {
public:
    static void Register(BackendServer& server, const std::string& receiptPublicKey);

    // A delivery body's receipt that is good in itself: signed under the key,
    // charged by the payment service for its product and order, and paid.
    struct CheckedReceipt {
        platform::Json data;        // the store's purchase record
        platform::Json attributes;  // what the app says it bought
        std::string token;
        const Payment* payment = nullptr;
    };
    // The refusal of a receipt that is not good (its reply carries the receipt
    // code, so the app may close the purchase), or none when out is filled.
    static std::optional<BackendReply> CheckReceipt(BackendCall& call, const std::string& publicKey, CheckedReceipt& out);
    static BackendReply RefuseReceipt(BackendCall& call, const std::string& message);

    // count unopened packs of kind for the caller, each with perPack new copies
    // of random catalogue cards (their cards appended to cardsOut); the user's
    // packs score grows by count.
    static std::vector<const OwnedPack*> MakeOwnedPacks(BackendCall& call, const std::string& kind,
                                                        const std::string& purchaseId, int count, int perPack,
                                                        platform::Json& cardsOut);
    // The sale item of the catalogue with that id; none when it is not on sale.
    static const platform::Json* FindItem(const BackendState& state, const std::string& itemId);
    // A catalogue entry's "vip" mark, a flag or a number.
    static bool VipFlag(const platform::Json& item);
    // The pack record of one owned pack of the item.
    static PackDetail PackInfo(const platform::Json& item, const OwnedPack& pack, int32_t cards);
};

}  // namespace backend
