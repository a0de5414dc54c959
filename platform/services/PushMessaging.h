#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Event.h"

namespace platform {

using PushData = std::map<std::string, std::string>;

// The push-messaging service. Events are raised on the main thread.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual void Initialize(const std::map<std::string, std::string>& appOptions) = 0;
    // Checks that the service's dependencies are present; done gets the status text
    // ("available" when they are) on the main thread.
    virtual void CheckDependencies(std::function<void(const std::string& status)> done) = 0;
    // The device token once known; done runs on the main thread ("" when none).
    virtual void GetToken(std::function<void(const std::string& token)> done) = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;

    engine::Event<const std::string&> tokenReceived;
    engine::Event<const PushData&> messageReceived;
};

}  // namespace platform
