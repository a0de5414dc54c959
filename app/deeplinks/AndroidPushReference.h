#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

// Push callbacks that only write what they receive to the debug log.
class AndroidPushReference : public engine::Behaviour {
public:
    static constexpr const char* kTokenRefreshed = "OnTokenRefreshed";
    static constexpr const char* kNotificationReceived = "OnNotificationReceived";
    static constexpr const char* kDataReceived = "OnDataReceived";

    void Awake() override;

    // The token addresses this device: only its last characters reach the log.
    void OnTokenRefreshed(const std::string& token);
    void OnNotificationReceived(const std::string& notification);
    void OnDataReceived(const std::string& data);

    // "…" and the last four characters; only stars when it is that short.
    static std::string MaskedToken(const std::string& token);

private:
    engine::ScopedSubscription token_;
    engine::ScopedSubscription data_;
};
