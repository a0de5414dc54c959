#pragma once

#include <functional>

// Whether the backend can be reached, asked before work that needs the
// network: false at once when the device has no network, otherwise a short
// request to the time-stamp service decides (any HTTP answer counts as up).
class NetworkCheck {
public:
    static constexpr double kProbeTimeOutSeconds = 10;

    // callback may be empty; showLoading has no effect.
    static void CheckConnectivity(std::function<void(bool)> callback, bool showLoading = false);
};
