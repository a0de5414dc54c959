#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class SocialProvider { Facebook, Google, Apple };

const char* SocialProviderName(SocialProvider provider);

struct SocialProfile {
    std::string userId;
    std::string userName;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string pictureUrl;
    std::string accessToken;  // Google: the ID token
    std::string gender;
    std::string authorizationCode;  // Apple: the code's bytes
};

enum class SignInStatus { Success, Cancelled, Failed };

struct SignInResult {
    SignInStatus status = SignInStatus::Failed;
    SocialProfile profile;  // set on Success
    std::string error;      // set on Failed
    int errorStatus = 0;    // the inner error's status code, when the service gave one
};

// The answer of a request to the social network's profile interface: the reply's
// JSON text, or an error.
struct GraphReply {
    std::string error;
    std::string json;
};

// What the service knows of a user id it signed in before.
enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

// One social sign-in provider. Every callback runs on the main thread, in a later frame.
class SocialSignIn {
public:
    virtual ~SocialSignIn() = default;
    virtual SocialProvider Provider() const = 0;
    virtual void Login(std::function<void(const SignInResult&)> done) = 0;
    // A login asking for these read permissions.
    virtual void LoginWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SignInResult&)> done) {
        (void)permissions;
        Login(std::move(done));
    }
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialProfile> CurrentProfile() const = 0;
    // The provider's SDK start-up; done runs on the main thread once it is ready.
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    // Called with false while the SDK's own screen hides the app and with true once it shows again.
    virtual void SetHideAppCallback(std::function<void(bool shown)> callback) { (void)callback; }
    // Tells the provider the app came to the foreground (its install and activity counts).
    virtual void ActivateApp() = 0;
    // A GET to the network's profile interface on behalf of the signed-in user.
    virtual void GraphRequest(const std::string& query, std::function<void(const GraphReply&)> done) {
        if (done) done({"profile requests are not offered", ""});
    }
    // Whether this device offers the service at all.
    virtual bool IsSupported() const { return true; }
    virtual void GetCredentialState(const std::string& userId,
                                    std::function<void(std::optional<CredentialState>, const std::string& error)> done) {
        (void)userId;
        if (done) done(std::nullopt, "credential states are not offered");
    }
    virtual void SetCredentialsRevokedCallback(std::function<void()> callback) { (void)callback; }
    // Runs the service's pending callbacks; called once a frame by its owner.
    virtual void Update() {}
};

}  // namespace platform
