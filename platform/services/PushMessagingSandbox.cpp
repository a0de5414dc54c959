/*
 * Imitates push messaging by logging the app's calls and passing injected tokens and messages to
 * the main thread through Worker, with values copied at the time of the call.
 */
#include "platform/services/PushMessagingSandbox.h"

#include "platform/Worker.h"

namespace platform {

void PushMessagingSandbox::Initialize(const std::map<std::string, std::string>& appOptions) {
    log_.Record("Initialize", {}, ToJsonObject(appOptions));
}

void PushMessagingSandbox::CheckDependencies(std::function<void(const std::string& status)> done) {
    log_.Record("CheckDependencies");
    // Copied here so the worker never reads the member, which a test may change meanwhile.
    std::string status = dependencyStatus;
    Worker::Run<std::string>([status] { return status; }, [done](std::string result) {
        if (done) done(result);
    });
}

void PushMessagingSandbox::InjectToken(const std::string& token) {
    // Stored at once, so a GetToken right after this already hands out the new token.
    token_ = token;
    Worker::PostToMain([this, token] { tokenReceived.Raise(token); });
}

void PushMessagingSandbox::InjectMessage(const PushData& data) {
    Worker::PostToMain([this, data] { messageReceived.Raise(data); });
}

void PushMessagingSandbox::GetToken(std::function<void(const std::string& token)> done) {
    log_.Record("GetToken");
    std::string token = token_;
    if (done) Worker::PostToMain([done, token] { done(token); });
}

}  // namespace platform
