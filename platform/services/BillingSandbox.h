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
// not been told are done. Purchases succeed by default. Unconfirmed purchases
// are kept by transaction and, with a state file, survive the app: the next
// initialization reports them again, as a phone's store does.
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
    // The key receipts are signed with; the backend checks them with the same one.
    void SetSigningKey(std::string key) { signingKey_ = std::move(key); }
    // Where unconfirmed and store-pending purchases are kept; read now, written
    // on every change. Empty: in memory only.
    void SetStateFile(const std::string& path);
    // The receipt text the next reported purchase carries instead of a good one.
    void QueueReceipt(std::string receipt) { receipts_.push_back(std::move(receipt)); }
    // A purchase made in an earlier run that the store reports after initialization.
    void AddUnfinishedPurchase(const std::string& productId);
    // Reports a purchase that stayed pending in the store.
    void CompletePending(const std::string& productId);

    // Purchases reported and not confirmed yet, oldest first.
    std::vector<BillingProduct> UnconfirmedPurchases() const { return unconfirmed_; }
    const CallLog& Log() const { return log_; }
    // The receipt the sandbox issues for a product and transaction, signed with key.
    static std::string MakeReceipt(const std::string& productId, const std::string& transactionId,
                                   const std::string& key);
    // The signature of a purchase record's text under key.
    static std::string Sign(const std::string& recordText, const std::string& key);

    void Initialize(const std::vector<std::string>& productIds, BillingCallbacks callbacks) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<BillingProduct> Product(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const BillingProduct& product) override;

private:
    void Settle(const std::string& productId, Outcome outcome);
    // A new transaction of the product: recorded unconfirmed, then reported.
    void Report(const std::string& productId);
    void Deliver(const BillingProduct& product);
    void Save() const;

    std::vector<BillingProduct> catalogue_;
    std::map<std::string, BillingProduct> products_;
    std::optional<BillingInitFailure> initFailure_;
    std::deque<Outcome> outcomes_;
    PurchaseDialog dialog_;
    std::string signingKey_;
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
