#pragma once

#include <deque>

#include "platform/services/CallLog.h"
#include "platform/services/SocialSignIn.h"

namespace platform {

// A provider whose answers tests script. Without a scripted answer a login
// succeeds with DefaultProfile. Google's real plugin answers on a thread of its
// own; this sandbox does the same and hands the answer to the main thread.
class SocialSignInSandbox : public SocialSignIn {
public:
    explicit SocialSignInSandbox(SocialProvider provider) : provider_(provider) {}

    void QueueResult(SignInResult result) { results_.push_back(std::move(result)); }
    void QueueSuccess(SocialProfile profile) { QueueResult({SignInStatus::Success, std::move(profile), {}}); }
    void QueueCancel() { QueueResult({SignInStatus::Cancelled, {}, {}}); }
    void QueueFailure(std::string error) { QueueResult({SignInStatus::Failed, {}, std::move(error)}); }
    SocialProfile DefaultProfile() const;
    const CallLog& Log() const { return log_; }

    SocialProvider Provider() const override { return provider_; }
    void Login(std::function<void(const SignInResult&)> done) override;
    void Logout() override;
    bool IsLoggedIn() const override { return profile_.has_value(); }
    std::optional<SocialProfile> CurrentProfile() const override { return profile_; }
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override { log_.Record("ActivateApp"); }

private:
    void Deliver(const SignInResult& result, const std::function<void(const SignInResult&)>& done);

    SocialProvider provider_;
    std::deque<SignInResult> results_;
    std::optional<SocialProfile> profile_;
    bool initialized_ = false;
    CallLog log_;
};

}  // namespace platform
