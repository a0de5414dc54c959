#pragma once

#include <memory>
#include <string>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// A ping under way: done once an answer or a failure came back; time is the
// round trip in milliseconds, negative for a failure.
struct Ping {
    bool isDone = false;
    int time = -1;
};

// The device's own idea of whether a network is there.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual NetworkReachability Reachability() const = 0;
    // Starts a ping to an address; the result fills in as it comes.
    virtual std::shared_ptr<const Ping> StartPing(const std::string& address) = 0;
};

}  // namespace platform
