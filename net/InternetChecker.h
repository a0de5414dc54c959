#pragma once

#include <string>

// A quick guess at whether the internet is there: only on a local-area
// (Wi-Fi) network, and only when a ping to a public address has already
// answered, which one just started rarely has. No feature asks it.
class InternetChecker {
public:
    static constexpr const char* kPingAddress = "8.8.8.8";
    // How long a ping is given, in seconds.
    static inline float waitingTime = 2.0f;

    static bool CheckInternet();
};
