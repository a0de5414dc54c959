#include "platform/services/BillingSandbox.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/Worker.h"
#include "platform/crypto/Md5.h"
#include "platform/json/Json.h"

namespace platform {
namespace {
BillingProduct Unlisted(const std::string& productId) {
    BillingProduct p;
    p.id = productId;
    p.availableToPurchase = false;
    return p;
}
}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

void BillingSandbox::SetCatalogue(std::vector<BillingProduct> products) { catalogue_ = std::move(products); }

void BillingSandbox::AddUnfinishedPurchase(const std::string& productId) { unfinished_.push_back(productId); }

std::string BillingSandbox::MakeReceipt(const std::string& productId, const std::string& transactionId) {
    Json record = {{"orderId", transactionId}, {"productId", productId}, {"purchaseState", 0},
                   {"purchaseToken", "token-" + transactionId}};
    std::string recordText = DumpJson(record);
    Json payload = {{"json", recordText}, {"signature", "sandbox-" + Md5::Hex(recordText)}};
    Json receipt = {{"Store", "GooglePlay"}, {"TransactionID", transactionId}, {"Payload", DumpJson(payload)}};
    return DumpJson(receipt);
}

void BillingSandbox::Initialize(const std::vector<std::string>& productIds, BillingCallbacks callbacks) {
    Json ids = productIds;
    log_.Record("Initialize", productIds, ids);
    callbacks_ = std::move(callbacks);
    Worker::PostToMain([this, productIds] {
        if (initFailure_) {
            if (callbacks_.onInitializeFailed) callbacks_.onInitializeFailed(*initFailure_);
            return;
        }
        std::vector<BillingProduct> found;
        products_.clear();
        for (const auto& id : productIds) {
            auto it = std::find_if(catalogue_.begin(), catalogue_.end(), [&](const BillingProduct& p) { return p.id == id; });
            if (it == catalogue_.end()) continue;
            products_[id] = *it;
            found.push_back(*it);
        }
        initialized_ = true;
        if (callbacks_.onInitialized) callbacks_.onInitialized(found);
        for (const auto& id : unfinished_) Report(id);
        unfinished_.clear();
    });
}

std::optional<BillingProduct> BillingSandbox::Product(const std::string& productId) const {
    auto it = products_.find(productId);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

void BillingSandbox::InitiatePurchase(const std::string& productId) {
    log_.Record("InitiatePurchase", {productId});
    engine::Debug::Log("sandbox store: purchase of " + productId);
    Outcome outcome = Outcome::Succeed();
    if (!outcomes_.empty()) {
        outcome = outcomes_.front();
        outcomes_.pop_front();
    }
    Worker::PostToMain([this, productId, outcome] {
        auto fail = [&](PurchaseFailureReason reason) {
            BillingProduct p = Product(productId).value_or(Unlisted(productId));
            if (callbacks_.onPurchaseFailed) callbacks_.onPurchaseFailed(p, reason);
        };
        if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
        auto product = Product(productId);
        if (!product || !product->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
        switch (outcome.kind) {
            case Outcome::Kind::Succeed: Report(productId); break;
            case Outcome::Kind::StayPending: storePending_.push_back(productId); break;
            case Outcome::Kind::Fail: fail(outcome.reason); break;
        }
    });
}

void BillingSandbox::CompletePending(const std::string& productId) {
    auto it = std::find(storePending_.begin(), storePending_.end(), productId);
    if (it == storePending_.end()) return;
    storePending_.erase(it);
    Worker::PostToMain([this, productId] { Report(productId); });
}

void BillingSandbox::Report(const std::string& productId) {
    BillingProduct product = Product(productId).value_or(Unlisted(productId));
    product.transactionId = "GPA.sandbox-" + std::to_string(++transactions_);
    product.receipt = MakeReceipt(productId, product.transactionId);
    log_.Record("ReportPurchase", {productId, product.transactionId});
    if (!callbacks_.processPurchase) return;
    if (callbacks_.processPurchase(product) == PurchaseProcessing::Pending) {
        if (std::find(unconfirmed_.begin(), unconfirmed_.end(), productId) == unconfirmed_.end())
            unconfirmed_.push_back(productId);
    }
}

void BillingSandbox::ConfirmPendingPurchase(const std::string& productId) {
    log_.Record("ConfirmPendingPurchase", {productId});
    unconfirmed_.erase(std::remove(unconfirmed_.begin(), unconfirmed_.end(), productId), unconfirmed_.end());
}

std::vector<std::string> BillingSandbox::UnconfirmedPurchases() const { return unconfirmed_; }

}  // namespace platform
