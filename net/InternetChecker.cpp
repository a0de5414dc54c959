/*
 * Answers at once from the network kind and the new ping's present state, without waiting for a
 * reply.
 */
#include "net/InternetChecker.h"

#include "platform/services/Services.h"

bool InternetChecker::CheckInternet() {
    platform::Connectivity& network = platform::Services::Network();
    if (network.Reachability() != platform::NetworkReachability::ReachableViaLocalAreaNetwork) return false;
    auto ping = network.StartPing(kPingAddress);
    return ping && ping->isDone && ping->time >= 0;
}
