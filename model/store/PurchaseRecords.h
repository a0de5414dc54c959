#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// One product of the in-app catalogue as the billing is given it.
struct InAppPurchaseModel {
    std::string productIdentifier;  // the store's product id
    std::string id;                 // the backend's item id
    std::string productType;        // "contest" and "deal" change the delivery
};
JSON_RECORD(InAppPurchaseModel, productIdentifier, id, productType)

// The receipt the billing returns with a purchase. Payload is JSON text of an
// object holding "json" (the store's purchase record, as text) and "signature".
struct ReceiptModel {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};
JSON_RECORD(ReceiptModel, Store, TransactionID, Payload)

// The "code" of a delivery refusal that is about the receipt itself (not signed
// by the store, unpaid, for an unknown product or another item, delivered to
// another account): the purchase may be confirmed to the billing. A refusal
// without it says nothing about the receipt, so the purchase stays to be
// delivered at a later start.
inline constexpr const char* kReceiptRefusedCode = "receipt_refused";
// A paid receipt the backend could not deliver as bought and credited in coins
// instead: the purchase is settled, and the app closes it as it does a refusal.
inline constexpr const char* kReceiptCreditedCode = "receipt_credited";
