#pragma once

#include <optional>
#include <string>

#include "model/account/TokenModel.h"

namespace API {

// The token file (the signed-in session) and the link-token file (a guest's
// session kept until the guest links a registered account), both encrypted.
// A file that is missing, torn, undecryptable or not a session reads as none.
class TokenFiles {
public:
    static std::optional<TokenModel> ReadToken();
    static std::optional<TokenModel> ReadLinkToken();
    // Reads the file again only when it changed since the last check.
    static bool HasToken();
    // A token that can go out as a bearer: not empty, no blank or control character.
    static bool IsSendable(const std::string& token);
    static bool WriteToken(const TokenModel& model);
    static bool WriteLinkToken(const TokenModel& model);
    static bool DeleteToken();
    static bool DeleteLinkToken();

    // The writers of the login and sign-up flows: each completes the login
    // reply's session and stores it. A reply whose token cannot be sent is
    // refused (false, nothing written): it would lock the app out for good.
    // A new guest: token file and link-token file get the same text.
    static bool StoreGuestStart(TokenModel reply, const std::string& guestId);
    static bool StoreEmailLogin(TokenModel reply, const std::string& email);
    // An empty social user name keeps the reply's e-mail; names the reply left empty come from the login body.
    static bool StoreSocialLogin(TokenModel reply, const std::string& socialUserName, ESocialNetworkType network,
                                 const std::string& firstName = "", const std::string& lastName = "");
    // Read, change, write back; false when there is no stored session.
    static bool MarkSignedUp();
    static bool MarkGuestGameSession(bool value);
};

}  // namespace API
