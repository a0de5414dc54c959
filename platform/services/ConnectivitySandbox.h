#pragma once

#include "platform/services/Connectivity.h"

namespace platform {

// Reachable over a local network unless a test says otherwise.
class ConnectivitySandbox : public Connectivity {
public:
    void SetReachability(NetworkReachability r) { reachability_ = r; }
    NetworkReachability Reachability() const override { return reachability_; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace platform
