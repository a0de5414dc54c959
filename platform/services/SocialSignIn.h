#pragma once

#include <functional>
#include <optional>
#include <string>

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
    std::string accessToken;
};

enum class SignInStatus { Success, Cancelled, Failed };

struct SignInResult {
    SignInStatus status = SignInStatus::Failed;
    SocialProfile profile;  // set on Success
    std::string error;      // set on Failed
};

// One social sign-in provider. Login's callback runs once, on the main thread,
// in a later frame.
class SocialSignIn {
public:
    virtual ~SocialSignIn() = default;
    virtual SocialProvider Provider() const = 0;
    virtual void Login(std::function<void(const SignInResult&)> done) = 0;
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialProfile> CurrentProfile() const = 0;
    // The provider's SDK start-up; done runs on the main thread once it is ready.
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    // Tells the provider the app came to the foreground (its install and activity counts).
    virtual void ActivateApp() = 0;
};

}  // namespace platform
