#pragma once

#include <set>
#include <string>

#include "platform/services/AdNetwork.h"
#include "platform/services/CallLog.h"

namespace platform {

// Records every call and raises the network's events when a test says so.
// Every zone is ready unless marked otherwise.
class AdNetworkSandbox : public AdNetwork {
public:
    const CallLog& Log() const { return log_; }
    void SetReady(const std::string& zone, bool ready);
    void RaiseStarted(const std::string& zone);
    void RaiseFinished(const std::string& zone, bool completed);
    void RaiseFailed(const std::string& zone, const std::string& error);

    void Initialize(const std::string& appId) override { log_.Record("Initialize", {appId}); }
    bool IsReady(const std::string& zone) const override { return notReady_.count(zone) == 0; }
    void Show(const std::string& zone) override { log_.Record("Show", {zone}); }

private:
    std::set<std::string> notReady_;
    CallLog log_;
};

}  // namespace platform
