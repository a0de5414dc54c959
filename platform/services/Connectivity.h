#pragma once

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's own idea of whether a network is there.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual NetworkReachability Reachability() const = 0;
};

}  // namespace platform
