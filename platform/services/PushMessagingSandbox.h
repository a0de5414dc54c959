#pragma once

#include <string>

#include "platform/services/CallLog.h"
#include "platform/services/PushMessaging.h"

namespace platform {

// Records every call; tests inject the token and the messages the service would send.
class PushMessagingSandbox : public PushMessaging {
public:
    const CallLog& Log() const { return log_; }
    // The token the service hands out; also raises tokenReceived.
    void InjectToken(const std::string& token);
    // A push message arriving: raises messageReceived on the main thread.
    void InjectMessage(const PushData& data);

    void Initialize(const std::map<std::string, std::string>& appOptions) override;
    // Answers with dependencyStatus after a pass through a worker.
    void CheckDependencies(std::function<void(const std::string& status)> done) override;
    std::string dependencyStatus = "available";
    void GetToken(std::function<void(const std::string& token)> done) override;
    void Subscribe(const std::string& topic) override { log_.Record("Subscribe", {topic}); }
    void Unsubscribe(const std::string& topic) override { log_.Record("Unsubscribe", {topic}); }

private:
    std::string token_;
    CallLog log_;
};

}  // namespace platform
