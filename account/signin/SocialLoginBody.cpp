/*
 * Turns a network's profile into the body of the social login request and names the provider of a
 * network type.
 */
#include "account/signin/SocialLoginBody.h"

namespace {
// The visitor for SocialUserInfo, writing into the caller's body by reference. std::visit needs an
// overload for each type the variant can hold, so a new profile type will not compile until one is
// added.
struct Fill {
    API::SocialLoginModel& body;
    void operator()(const FacebookUserInfo& p) const {
        body.socialNetworkId = p.id;
        body.oAuthProvider = "Facebook";
        body.firstName = p.firstName;
        body.lastName = p.lastName;
        body.at = p.fbAT;
        // An empty address leaves username as constructed.
        if (!p.email.empty()) body.username = p.email;
    }
    void operator()(const SNUserInfo& p) const {
        body.socialNetworkId = p.id;
        body.oAuthProvider = "GooglePlus";
        body.firstName = p.firstName;
        body.lastName = p.lastName;
        body.at = p.authToken;
        if (!p.email.empty()) body.username = p.email;
    }
    void operator()(const AppleIDCredential& c) const {
        body.socialNetworkId = c.User;
        body.oAuthProvider = "Apple";
        // The names are copied only when the credential says it carries them.
        if (c.hasFullName) {
            body.firstName = c.givenName;
            body.lastName = c.familyName;
        }
        body.at = c.authorizationCode;
        if (!c.email.empty()) body.username = c.email;
    }
};
}  // namespace

API::SocialLoginModel SocialLoginBody::From(const SocialUserInfo& info, const std::optional<API::TokenModel>& session) {
    API::SocialLoginModel body;
    body.loginType = "byUserId";
    std::visit(Fill{body}, info);
    // A missing session or an empty guestId leaves the body's guestId as constructed.
    if (session && !session->guestId.empty()) body.guestId = session->guestId;
    return body;
}

// These names repeat the oAuthProvider values set in Fill, so a change belongs in both places.
// None and values outside the enum give "".
const char* SocialLoginBody::ProviderName(ESocialNetworkType type) {
    switch (type) {
        case ESocialNetworkType::Facebook: return "Facebook";
        case ESocialNetworkType::GPlus: return "GooglePlus";
        case ESocialNetworkType::Apple: return "Apple";
        case ESocialNetworkType::None: break;
    }
    return "";
}
