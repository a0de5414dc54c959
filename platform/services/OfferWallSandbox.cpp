/*
 * Stands in for a live offer wall by logging the wall's calls and handing its events to the main
 * thread through Worker. The posted lambdas hold a bare this, so the object has to outlive
 * whatever it has posted.
 */
#include "platform/services/OfferWallSandbox.h"

#include "platform/Worker.h"

namespace platform {

void OfferWallSandbox::Initialize(const std::string& appKey) {
    log_.Record("Initialize", {appKey.empty() ? "no key" : "key set"});
}

void OfferWallSandbox::RaisePlacementClosed(const std::string& placement) {
    Worker::PostToMain([this, placement] { placementClosed.Raise(placement); });
}

void OfferWallSandbox::AnswerRequest(const std::string& placement) {
    auto it = fills_.find(placement);
    // A placement without a fill counts as Content. Hold raises nothing, which leaves the request
    // open until a test raises an outcome itself.
    switch (it == fills_.end() ? Fill::Content : it->second) {
        case Fill::Content: RaiseRequestSucceeded(placement, true); break;
        case Fill::NoContent: RaiseRequestSucceeded(placement, false); break;
        case Fill::Fail: RaiseRequestFailed(placement, "no fill"); break;
        case Fill::Hold: break;
    }
}

void OfferWallSandbox::RaiseRequestSucceeded(const std::string& placement, bool contentAvailable) {
    Worker::PostToMain([this, placement, contentAvailable] { requestSucceeded.Raise(placement, contentAvailable); });
}

void OfferWallSandbox::RaiseRequestFailed(const std::string& placement, const std::string& error) {
    Worker::PostToMain([this, placement, error] { requestFailed.Raise(placement, error); });
}

void OfferWallSandbox::RaiseContentDismissed(const std::string& placement) {
    Worker::PostToMain([this, placement] { contentDismissed.Raise(placement); });
}

void OfferWallSandbox::ShowContent(const std::string& placement) {
    log_.Record("ShowContent", {placement});
    // Posted before the presenter runs, so a presenter that dismisses at once still posts its
    // dismissal after this.
    Worker::PostToMain([this, placement] { contentShown.Raise(placement); });
    if (presenter_) presenter_(placement, [this, placement] { RaiseContentDismissed(placement); });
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
    // Cleared as soon as it is claimed: after SetClaimable(50, ...) two claims in a row raise one
    // event with 50.
    claimable_ = 0;
    Worker::PostToMain([this, amount, currency] { currencyClaimed.Raise(amount, currency); });
}

}  // namespace platform
