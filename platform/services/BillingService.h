#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Why the store could not complete a purchase.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class BillingInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

struct BillingProduct {
    std::string id;
    std::string localizedPriceString;  // as the store shows it, e.g. "1,99 €"
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    std::string localizedTitle;
    bool availableToPurchase = true;
    // Set on products handed to processPurchase: the store's receipt (JSON text
    // with "Store", "TransactionID" and "Payload") and its transaction id.
    std::string receipt;
    std::string transactionId;
};

// What the app tells the store about a reported purchase.
enum class PurchaseProcessing { Complete, Pending };

struct BillingCallbacks {
    std::function<void(const std::vector<BillingProduct>& products)> onInitialized;
    std::function<void(BillingInitFailure failure)> onInitializeFailed;
    // A purchase the store reports: one just made, or one left unfinished by an
    // earlier run (reported right after initialization).
    std::function<PurchaseProcessing(const BillingProduct& product)> processPurchase;
    std::function<void(const BillingProduct& product, PurchaseFailureReason reason)> onPurchaseFailed;
};

// The platform's in-app billing for consumable products. Every callback runs
// on the main thread in a later frame.
class BillingService {
public:
    virtual ~BillingService() = default;
    virtual void Initialize(const std::vector<std::string>& productIds, BillingCallbacks callbacks) = 0;
    virtual bool IsInitialized() const = 0;
    // A product the store returned at initialization.
    virtual std::optional<BillingProduct> Product(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase that processPurchase left pending: the one of the
    // product's transaction id. The store reports a purchase never confirmed
    // again after every later initialization.
    virtual void ConfirmPendingPurchase(const BillingProduct& product) = 0;
};

}  // namespace platform
