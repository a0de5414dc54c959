#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Connectivity.h"

namespace platform {

// Reachable over a local network unless a test says otherwise. Pings stay
// under way unless a test gives them an answer, which they then have at once.
class ConnectivitySandbox : public Connectivity {
public:
    void SetReachability(NetworkReachability r) { reachability_ = r; }
    NetworkReachability Reachability() const override { return reachability_; }

    // The round trip (milliseconds, negative: a failure) every later ping has
    // at once; nothing: pings stay under way.
    void SetPingAnswer(std::optional<int> milliseconds) { pingAnswer_ = milliseconds; }
    std::shared_ptr<const Ping> StartPing(const std::string& address) override {
        pinged_.push_back(address);
        auto ping = std::make_shared<Ping>();
        if (pingAnswer_) {
            ping->isDone = true;
            ping->time = *pingAnswer_;
        }
        return ping;
    }
    const std::vector<std::string>& Pinged() const { return pinged_; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<int> pingAnswer_;
    std::vector<std::string> pinged_;
};

}  // namespace platform
