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
};

}  // namespace platform
