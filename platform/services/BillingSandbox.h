#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BillingService.h"
#include "platform/services/CallLog.h"

namespace platform {

// A store that tests script and a person can use on a desktop: its catalogue
// with localized prices, how the next purchases end, and the purchases it has
// not been told are done. Purchases succeed by default; the receipt issuer (a
// payment service outside the app) charges for each and signs its receipt.
// Unconfirmed purchases are kept by transaction and, with a state file,
// survive the app: the next initialization reports them again, as a phone's
// store does.
class BillingSandbox : public BillingService {
public:
    struct Outcome {
        enum class Kind { Succeed, StayPending, Fail } kind = Kind::Succeed;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        static Outcome Succeed() { return {}; }
        // The store takes the order but reports it only on CompletePending
        // (or at a later initialization).
        static Outcome StayPending() { return {Kind::StayPending}; }
        static Outcome Fail(PurchaseFailureReason r) { return {Kind::Fail, r}; }
    };
    // Asked for each purchase without a queued outcome; answer once.
    using PurchaseDialog = std::function<void(const BillingProduct& product, std::function<void(Outcome)> answer)>;

    static constexpr const char* kDefaultPrice = "$0.99";

    // Products the store knows; ids the app asks for that are missing here are
    // left out of the initialized products, unless every product is listed.
    void SetCatalogue(std::vector<BillingProduct> products);
    // Lists every product the app registers, those not in the catalogue at kDefaultPrice.
    void ListEveryProduct(bool every) { listEvery_ = every; }
    void FailInitialization(std::optional<BillingInitFailure> failure) { initFailure_ = failure; }
    // Outcomes for the next purchases, in order; then the dialog, then Succeed.
    void QueueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }
    void SetPurchaseDialog(PurchaseDialog dialog) { dialog_ = std::move(dialog); }
    // A receipt the party that took the money issued: its transaction and the receipt text.
    struct IssuedReceipt {
        std::string transactionId;
        std::string receipt;
    };
    // Charges for a product and answers once with its receipt, or nothing when
    // nothing was charged. The sandbox holds no key: whoever charges signs.
    using ReceiptIssuer =
        std::function<void(const std::string& productId, std::function<void(std::optional<IssuedReceipt>)> done)>;
    void SetReceiptIssuer(ReceiptIssuer issuer) { issuer_ = std::move(issuer); }
    // The issuer that asks the payment service's charge address (url) to charge.
    static ReceiptIssuer PaymentService(const std::string& url);
    // Fetches the store's products (ids, prices, titles) and answers once; an
    // empty list when there are none to be had.
    using CatalogueSource = std::function<void(std::function<void(std::vector<BillingProduct>)> done)>;
    // Initialization first takes its catalogue from the source; without an
    // answer it keeps the one it has.
    void SetCatalogueSource(CatalogueSource source) { catalogueSource_ = std::move(source); }
    // The payment service's product list, at "products" beside its charge address (url).
    static CatalogueSource PaymentCatalogue(const std::string& chargeUrl);
    // The sibling address of the charge address that lists the products.
    static std::string ProductsUrl(const std::string& chargeUrl);
    // Where unconfirmed and store-pending purchases are kept; read now, written
    // on every change. Empty: in memory only.
    void SetStateFile(const std::string& path);
    // The receipt text the next reported purchase carries instead of an issued one.
    void QueueReceipt(std::string receipt) { receipts_.push_back(std::move(receipt)); }
    // A purchase made in an earlier run that the store reports after initialization.
    void AddUnfinishedPurchase(const std::string& productId);
    // Reports a purchase that stayed pending in the store.
    void CompletePending(const std::string& productId);

    // Purchases reported and not confirmed yet, oldest first.
    std::vector<BillingProduct> UnconfirmedPurchases() const { return unconfirmed_; }
    const CallLog& Log() const { return log_; }

    void Initialize(const std::vector<std::string>& productIds, BillingCallbacks callbacks) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<BillingProduct> Product(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const BillingProduct& product) override;

private:
    void FinishInitialize(const std::vector<std::string>& productIds);
    void Settle(const std::string& productId, Outcome outcome);
    // A new transaction of the product: charged, recorded unconfirmed, then reported.
    void Report(const std::string& productId);
    void Reported(const std::string& productId, const IssuedReceipt& issued);
    void Deliver(const BillingProduct& product);
    void Save() const;

    std::vector<BillingProduct> catalogue_;
    std::map<std::string, BillingProduct> products_;
    std::optional<BillingInitFailure> initFailure_;
    std::deque<Outcome> outcomes_;
    PurchaseDialog dialog_;
    ReceiptIssuer issuer_;
    CatalogueSource catalogueSource_;
    std::string stateFile_;
    std::deque<std::string> receipts_;
    std::vector<std::string> unfinished_;
    std::vector<std::string> storePending_;
    std::vector<BillingProduct> unconfirmed_;
    BillingCallbacks callbacks_;
    bool initialized_ = false;
    bool listEvery_ = false;
    CallLog log_;
};

}  // namespace platform
