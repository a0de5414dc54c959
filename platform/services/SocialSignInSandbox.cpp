#include "platform/services/SocialSignInSandbox.h"

#include <memory>
#include <thread>

#include "engine/Log.h"
#include "platform/Worker.h"

namespace platform {

const char* SocialProviderName(SocialProvider provider) {
    switch (provider) {
        case SocialProvider::Facebook: return "Facebook";
        case SocialProvider::Google: return "Google";
        case SocialProvider::Apple: return "Apple";
    }
    return "Unknown";
}

SocialProfile SocialSignInSandbox::DefaultProfile() const {
    std::string p = SocialProviderName(provider_);
    return {"sandbox-" + p + "-user", "Sandbox " + p, "Sandbox", p, "sandbox." + p + "@example.com",
            "https://example.com/" + p + "/picture.png", "sandbox-" + p + "-token"};
}

void SocialSignInSandbox::Login(std::function<void(const SignInResult&)> done) {
    log_.Record("Login");
    engine::Debug::Log(std::string("sandbox sign-in: ") + SocialProviderName(provider_));
    SignInResult result;
    if (!results_.empty()) {
        result = std::move(results_.front());
        results_.pop_front();
    } else {
        result = {SignInStatus::Success, DefaultProfile(), {}};
    }
    if (provider_ == SocialProvider::Google) {
        // The answer comes from a thread of the plugin; only the main thread may act on it.
        Worker::Bind();
        std::thread([this, result, done = std::move(done)] {
            Worker::PostToMain([this, result, done] { Deliver(result, done); });
        }).detach();
        return;
    }
    Worker::PostToMain([this, result, done = std::move(done)] { Deliver(result, done); });
}

void SocialSignInSandbox::Initialize(std::function<void()> done) {
    log_.Record("Initialize");
    Worker::PostToMain([this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    });
}

void SocialSignInSandbox::Deliver(const SignInResult& result, const std::function<void(const SignInResult&)>& done) {
    if (result.status == SignInStatus::Success) profile_ = result.profile;
    if (done) done(result);
}

void SocialSignInSandbox::Logout() {
    log_.Record("Logout");
    profile_.reset();
}

}  // namespace platform
