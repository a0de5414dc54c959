#pragma once

#include <optional>
#include <string>

#include "platform/crypto/Uuid.h"
#include "platform/json/Json.h"
#include "platform/services/BillingSandbox.h"

namespace test {

// A receipt issuer for app tests whose backend checks no receipt: it charges
// nobody and answers at once, with a receipt in the store's form whose
// signature is no signature at all.
inline platform::BillingSandbox::ReceiptIssuer UncheckedReceipts() {
    return [](const std::string& productId,
              std::function<void(std::optional<platform::BillingSandbox::IssuedReceipt>)> done) {
        const std::string order = "GPA." + platform::Uuid::NewV4();
        const platform::Json record = {{"orderId", order}, {"productId", productId}, {"purchaseState", 0},
                                       {"purchaseToken", "token-" + order}};
        const platform::Json payload = {{"json", platform::DumpJson(record)}, {"signature", "unchecked"}};
        const platform::Json receipt = {{"Store", "GooglePlay"}, {"TransactionID", order},
                                        {"Payload", platform::DumpJson(payload)}};
        done(platform::BillingSandbox::IssuedReceipt{order, platform::DumpJson(receipt)});
    };
}

}  // namespace test
