#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BillingService.h"
#include "platform/services/CallLog.h"

namespace platform {

// A store that tests script: its catalogue with localized prices, how the next
// purchases end, and purchases left unfinished by an earlier run. Purchases
// succeed by default.
class BillingSandbox : public BillingService {
public:
    struct Outcome {
        enum class Kind { Succeed, StayPending, Fail } kind = Kind::Succeed;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        static Outcome Succeed() { return {}; }
        // The store takes the order but reports it only on CompletePending.
        static Outcome StayPending() { return {Kind::StayPending}; }
        static Outcome Fail(PurchaseFailureReason r) { return {Kind::Fail, r}; }
    };

    // Products the store knows; ids the app asks for that are missing here are
    // left out of the initialized products.
    void SetCatalogue(std::vector<BillingProduct> products);
    void FailInitialization(std::optional<BillingInitFailure> failure) { initFailure_ = failure; }
    // Outcomes for the next purchases, in order; then Succeed.
    void QueueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }
    // A purchase made in an earlier run that the store reports after initialization.
    void AddUnfinishedPurchase(const std::string& productId);
    // Reports a purchase that stayed pending in the store.
    void CompletePending(const std::string& productId);

    // Purchases processPurchase answered Pending and nobody confirmed yet.
    std::vector<std::string> UnconfirmedPurchases() const;
    const CallLog& Log() const { return log_; }
    // The receipt the sandbox issues for a product and transaction.
    static std::string MakeReceipt(const std::string& productId, const std::string& transactionId);

    void Initialize(const std::vector<std::string>& productIds, BillingCallbacks callbacks) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<BillingProduct> Product(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

private:
    void Report(const std::string& productId);

    std::vector<BillingProduct> catalogue_;
    std::map<std::string, BillingProduct> products_;
    std::optional<BillingInitFailure> initFailure_;
    std::deque<Outcome> outcomes_;
    std::vector<std::string> unfinished_;
    std::vector<std::string> storePending_;
    std::vector<std::string> unconfirmed_;
    BillingCallbacks callbacks_;
    bool initialized_ = false;
    int transactions_ = 0;
    CallLog log_;
};

}  // namespace platform
