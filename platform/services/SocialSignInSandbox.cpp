/*
 * Plays a sign-in provider in memory: a login takes the next queued result, or a default success,
 * and reaches its caller through Deliver, which also stores the profile that Answer reads for
 * graph requests. The way back depends on the provider: Google goes through a short-lived thread
 * and then the main-thread queue, Apple waits in pending_ until Update moves it there, and the
 * remaining case is posted directly. The queued lambdas hold a plain this, so the object has to
 * outlive whatever is still waiting.
 */
#include "platform/services/SocialSignInSandbox.h"

#include <memory>
#include <thread>

#include "engine/Log.h"
#include "platform/Worker.h"
#include "platform/json/Json.h"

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
    // Filled by position, so the values must follow the field order of SocialProfile. For Google
    // the first one becomes "sandbox-Google-user".
    SocialProfile profile{"sandbox-" + p + "-user", "Sandbox " + p, "Sandbox", p, "sandbox." + p + "@example.com",
                          "https://example.com/" + p + "/picture.png", "sandbox-" + p + "-token", "unknown", ""};
    // No picture: a desktop run would otherwise reach out to the internet for it.
    profile.pictureUrl.clear();
    // Apple's default profile carries an authorization code in place of an access token.
    if (provider_ == SocialProvider::Apple) {
        profile.accessToken.clear();
        profile.authorizationCode = "sandbox-apple-code";
    }
    return profile;
}

void SocialSignInSandbox::Login(std::function<void(const SignInResult&)> done) {
    LoginWithReadPermissions({}, std::move(done));
}

void SocialSignInSandbox::LoginWithReadPermissions(const std::vector<std::string>& permissions,
                                                   std::function<void(const SignInResult&)> done) {
    // Both login methods are recorded as "Login"; the plain one shows an empty permission list.
    log_.Record("Login", permissions);
    engine::Debug::Log(std::string("sandbox sign-in: ") + SocialProviderName(provider_));
    SignInResult result;
    // The result is taken when the login is called, not when it is delivered, so overlapping
    // logins use up queued results in call order.
    if (!results_.empty()) {
        result = std::move(results_.front());
        results_.pop_front();
    } else {
        result = {SignInStatus::Success, DefaultProfile(), {}, 0};
    }
    if (provider_ == SocialProvider::Google) {
        // The answer comes from a thread of the plugin; only the main thread may act on it.
        Worker::Bind();
        std::thread([this, result, done = std::move(done)] {
            Worker::PostToMain([this, result, done] { Deliver(result, done); });
        }).detach();
        return;
    }
    if (provider_ == SocialProvider::Apple) {
        // Nothing reaches the caller until someone calls Update.
        pending_.push_back([this, result, done = std::move(done)] { Deliver(result, done); });
        return;
    }
    // The SDK's own sign-in screen covers the app while it asks.
    if (hideApp_) hideApp_(false);
    // The app is reported shown again before Deliver runs, so the login callback already acts on a
    // visible app.
    Worker::PostToMain([this, result, done = std::move(done)] {
        if (hideApp_) hideApp_(true);
        Deliver(result, done);
    });
}

void SocialSignInSandbox::Initialize(std::function<void()> done) {
    log_.Record("Initialize");
    // The failure flag is good for one call: it is copied into the lambda and cleared at once.
    // done carries no result, so a caller learns of the failure through IsInitialized.
    const bool fails = failInitialize_;
    failInitialize_ = false;
    Worker::PostToMain([this, fails, done = std::move(done)] {
        initialized_ = !fails;
        if (done) done();
    });
}

// Stores the profile before calling done, so IsLoggedIn is already true inside the callback. A
// cancelled or failed login leaves an earlier profile in place.
void SocialSignInSandbox::Deliver(const SignInResult& result, const std::function<void(const SignInResult&)>& done) {
    if (result.status == SignInStatus::Success) profile_ = result.profile;
    if (done) done(result);
}

void SocialSignInSandbox::Logout() {
    log_.Record("Logout");
    profile_.reset();
}

GraphReply SocialSignInSandbox::Answer(const std::string& query) const {
    // Scripted failures come first and win even when nobody is signed in.
    for (const std::string& prefix : failingGraph_)
        if (query.rfind(prefix, 0) == 0) return {"sandbox: the request failed", ""};
    if (!profile_) return {"sandbox: not signed in", ""};
    // Has to be tested before "/me", which is a prefix of it and would otherwise answer picture
    // requests with the profile.
    if (query.rfind("/me/picture", 0) == 0) {
        Json data = Json::object();
        data["url"] = profile_->pictureUrl;
        return {"", DumpJson(Json{{"data", data}})};
    }
    if (query.rfind("/me", 0) == 0) {
        Json me = Json::object();
        me["id"] = profile_->userId;
        me["first_name"] = profile_->firstName;
        me["last_name"] = profile_->lastName;
        me["gender"] = profile_->gender;
        // An account that keeps its address private leaves the key out.
        if (!profile_->email.empty()) me["email"] = profile_->email;
        return {"", DumpJson(me)};
    }
    return {"sandbox: unknown request", ""};
}

void SocialSignInSandbox::GraphRequest(const std::string& query, std::function<void(const GraphReply&)> done) {
    log_.Record("GraphRequest", {query});
    // Answered from the profile as it is now; a Logout before the posted callback runs does not
    // change the reply.
    GraphReply reply = Answer(query);
    Worker::PostToMain([reply, done = std::move(done)] {
        if (done) done(reply);
    });
}

void SocialSignInSandbox::GetCredentialState(
    const std::string& userId, std::function<void(std::optional<CredentialState>, const std::string&)> done) {
    log_.Record("GetCredentialState", {userId});
    auto it = credentialStates_.find(userId);
    // A user without a scripted state counts as Authorized; a state scripted as nothing yields the
    // "no answer" error.
    std::optional<CredentialState> state = it == credentialStates_.end() ? CredentialState::Authorized : it->second;
    pending_.push_back([state, done = std::move(done)] {
        if (done) done(state, state ? "" : "sandbox: no answer");
    });
}

void SocialSignInSandbox::RevokeCredentials() {
    // The profile goes at once, but the app's callback hears of it only after the next Update.
    profile_.reset();
    pending_.push_back([this] {
        if (revoked_) revoked_();
    });
}

void SocialSignInSandbox::Update() {
    // Released by the update, run with the frame's other main-thread work.
    std::deque<std::function<void()>> due = std::move(pending_);
    // A moved-from deque has no guaranteed contents, so it is emptied explicitly before new
    // answers are added.
    pending_.clear();
    for (auto& call : due) Worker::PostToMain(std::move(call));
}

}  // namespace platform
