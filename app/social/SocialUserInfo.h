#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "model/account/TokenModel.h"

namespace engine {
struct Texture;
}

// The Facebook profile of the signed-in user.
struct FacebookUserInfo {
    std::string id;
    std::string firstName = "Unknown";
    std::string lastName;
    std::string gender = "unknown";
    std::string email;
    std::string profilePicURL;
    std::shared_ptr<const engine::Texture> profilePicture;
    std::string localImgPath;
    std::string fbAT;  // the access token's text; never logged
};

// The Google profile: the kit supplies no picture.
struct SNUserInfo {
    std::string id;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string gender;
    std::string contactno;
    std::shared_ptr<const engine::Texture> profilePicture;
    std::string profilePicURL;
    std::string authToken;  // the ID token; never logged
    std::string secret;
};

// Apple's ID credential.
struct AppleIDCredential {
    std::string User;
    bool hasFullName = false;
    std::string givenName;
    std::string familyName;
    std::string email;
    std::string authorizationCode;  // bytes
};

using SocialUserInfo = std::variant<FacebookUserInfo, SNUserInfo, AppleIDCredential>;
// The screens' answer callback: the network, and the profile or nothing when the sign-in failed or was cancelled.
using SocialAnswer = std::function<void(ESocialNetworkType, const SocialUserInfo*)>;

// The login and sign-up screens an adapter answers: the login panel while it is
// set and still exists, else the sign-up panel.
class SocialScreens {
public:
    void Set(engine::Object* screen, SocialAnswer answer, bool isLoginScreen) {
        Slot& slot = isLoginScreen ? login_ : signUp_;
        slot = {engine::Ref<engine::Object>(screen), std::move(answer)};
    }
    void Clear() { login_ = signUp_ = {}; }
    void Answer(ESocialNetworkType type, const SocialUserInfo* info) const {
        if (login_.screen && login_.answer) {
            login_.answer(type, info);
            return;
        }
        if (signUp_.screen && signUp_.answer) signUp_.answer(type, info);
    }

private:
    struct Slot {
        engine::Ref<engine::Object> screen;
        SocialAnswer answer;
    };
    Slot login_;
    Slot signUp_;
};
