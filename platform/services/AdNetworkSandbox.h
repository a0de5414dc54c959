#pragma once

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "platform/services/AdNetwork.h"
#include "platform/services/CallLog.h"

namespace platform {

// Records every call and raises the network's events when a test says so.
// Every zone is ready unless marked otherwise, and answers its requests so. A
// shown video goes to the presenter, the desktop's stand-in, which reports
// whether it played to the end or failed; a failed zone is then not ready.
class AdNetworkSandbox : public AdNetwork {
public:
    using Presenter = std::function<void(const std::string& zone, std::function<void(bool played)> done)>;

    const CallLog& Log() const { return log_; }
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The zone index every pick returns (kept within the count); none: random.
    void SetZonePick(std::optional<size_t> index) { zonePick_ = index; }
    // Raised once the set-up has configured the network.
    void AnswerConfiguration();
    void RaiseReady(const std::string& zone);
    void RaiseRequestFailed(const std::string& zone);
    void SetReady(const std::string& zone, bool ready);
    void RaiseStarted(const std::string& zone);
    void RaiseFinished(const std::string& zone, bool completed);
    void RaiseFailed(const std::string& zone, const std::string& error);

    void Initialize(const std::string& appId) override { log_.Record("Initialize", {appId}); }
    bool IsReady(const std::string& zone) const override { return notReady_.count(zone) == 0; }
    void Show(const std::string& zone) override;
    void RequestInterstitial(const std::string& zone) override;
    size_t PickZone(size_t count) override;

private:
    std::set<std::string> notReady_;
    Presenter presenter_;
    std::optional<size_t> zonePick_;
    std::mt19937 random_{std::random_device{}()};
    CallLog log_;
};

}  // namespace platform
