#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/services/CallLog.h"
#include "platform/services/OfferWall.h"

namespace platform {

// Records every call and raises the wall's events when a test says so. Content
// requests are answered by each placement's fill (content by default); shown
// content goes to the presenter, the desktop's stand-in panel, which reports
// when the user dismissed it.
class OfferWallSandbox : public OfferWall {
public:
    enum class Fill { Content, NoContent, Fail, Hold };
    using Presenter = std::function<void(const std::string& placement, std::function<void()> dismissed)>;

    const CallLog& Log() const { return log_; }
    void SetFill(const std::string& placement, Fill fill) { fills_[placement] = fill; }
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The answer to a content request, by the placement's fill.
    void AnswerRequest(const std::string& placement);
    void RaiseRequestSucceeded(const std::string& placement, bool contentAvailable);
    void RaiseRequestFailed(const std::string& placement, const std::string& error);
    void RaiseContentDismissed(const std::string& placement);
    void ShowContent(const std::string& placement) override;
    void RaisePlacementClosed(const std::string& placement);
    // The currency the next ClaimCurrency hands out (then nothing).
    void SetClaimable(int amount, const std::string& currency);

    void Initialize(const std::string& appKey) override;
    void ShowPlacement(const std::string& placement) override { log_.Record("ShowPlacement", {placement}); }
    void ClaimCurrency() override;

private:
    std::map<std::string, Fill> fills_;
    Presenter presenter_;
    int claimable_ = 0;
    std::string currency_;
    CallLog log_;
};

}  // namespace platform
