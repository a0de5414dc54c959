#pragma once

#include <deque>
#include <map>
#include <set>

#include "platform/services/CallLog.h"
#include "platform/services/SocialSignIn.h"

namespace platform {

// A provider whose answers tests script. Without a scripted answer a login
// succeeds with DefaultProfile. Google's real plugin answers on a thread of its
// own; this sandbox does the same and hands the answer to the main thread.
// Apple's answers wait for the owner's per-frame Update, as the real kit's do.
// Profile requests ("/me", "/me/picture") are answered from the signed-in profile.
class SocialSignInSandbox : public SocialSignIn {
public:
    explicit SocialSignInSandbox(SocialProvider provider) : provider_(provider) {}

    void QueueResult(SignInResult result) { results_.push_back(std::move(result)); }
    void QueueSuccess(SocialProfile profile) { QueueResult({SignInStatus::Success, std::move(profile), {}, 0}); }
    void QueueCancel() { QueueResult({SignInStatus::Cancelled, {}, {}, 0}); }
    void QueueFailure(std::string error, int status = 0) {
        QueueResult({SignInStatus::Failed, {}, std::move(error), status});
    }
    // The next Initialize answers without the kit being initialized, as a kit that cannot start does.
    void FailNextInitialize() { failInitialize_ = true; }
    // Profile requests whose query starts with this fail until cleared.
    void FailGraph(const std::string& queryPrefix) { failingGraph_.insert(queryPrefix); }
    void ClearGraphFailures() { failingGraph_.clear(); }
    void SetCredentialState(const std::string& userId, std::optional<CredentialState> state) {
        credentialStates_[userId] = state;
    }
    void SetSupported(bool supported) { supported_ = supported; }
    // The service takes back every credential; the app's callback hears of it.
    void RevokeCredentials();
    SocialProfile DefaultProfile() const;
    const CallLog& Log() const { return log_; }

    SocialProvider Provider() const override { return provider_; }
    void Login(std::function<void(const SignInResult&)> done) override;
    void LoginWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SignInResult&)> done) override;
    void Logout() override;
    bool IsLoggedIn() const override { return profile_.has_value(); }
    std::optional<SocialProfile> CurrentProfile() const override { return profile_; }
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done) override;
    void SetHideAppCallback(std::function<void(bool shown)> callback) override { hideApp_ = std::move(callback); }
    void ActivateApp() override { log_.Record("ActivateApp"); }
    void GraphRequest(const std::string& query, std::function<void(const GraphReply&)> done) override;
    bool IsSupported() const override { return supported_; }
    void GetCredentialState(const std::string& userId,
                            std::function<void(std::optional<CredentialState>, const std::string&)> done) override;
    void SetCredentialsRevokedCallback(std::function<void()> callback) override { revoked_ = std::move(callback); }
    void Update() override;

private:
    void Deliver(const SignInResult& result, const std::function<void(const SignInResult&)>& done);
    GraphReply Answer(const std::string& query) const;

    SocialProvider provider_;
    std::deque<SignInResult> results_;
    std::optional<SocialProfile> profile_;
    bool initialized_ = false;
    bool failInitialize_ = false;
    bool supported_ = true;
    std::set<std::string> failingGraph_;
    std::map<std::string, std::optional<CredentialState>> credentialStates_;
    std::function<void(bool)> hideApp_;
    std::function<void()> revoked_;
    std::deque<std::function<void()>> pending_;  // Apple's answers, handed out by Update
    CallLog log_;
};

}  // namespace platform
