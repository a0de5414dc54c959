#include "platform/services/OfferWallSandbox.h"

#include "platform/Worker.h"

namespace platform {

void OfferWallSandbox::Initialize(const std::string& appKey) {
    log_.Record("Initialize", {appKey.empty() ? "no key" : "key set"});
}

void OfferWallSandbox::RaisePlacementClosed(const std::string& placement) {
    Worker::PostToMain([this, placement] { placementClosed.Raise(placement); });
}

void OfferWallSandbox::SetClaimable(int amount, const std::string& currency) {
    claimable_ = amount;
    currency_ = currency;
}

void OfferWallSandbox::ClaimCurrency() {
    log_.Record("ClaimCurrency");
    if (claimable_ <= 0) return;
    int amount = claimable_;
    std::string currency = currency_;
    claimable_ = 0;
    Worker::PostToMain([this, amount, currency] { currencyClaimed.Raise(amount, currency); });
}

}  // namespace platform
