/*
 * Checks form input and answers with a localization key for the first problem found, or an empty
 * string when there is none.
 */
#include "account/LoginValidation.h"

#include "platform/text/Regex.h"

namespace {
// A word character: a letter, a combining mark, a digit or a connector, of any script.
#define QORV_WORD "\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}"
constexpr const char* kEmailPattern =
    "^([" QORV_WORD "\\-.]+)@((\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.)|(([" QORV_WORD
    "\\-]+\\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\\]?)$";
#undef QORV_WORD

const platform::Regex& EmailPattern() {
    // Compiled on the first call and reused afterwards.
    static const platform::Regex pattern(kEmailPattern);
    return pattern;
}
}  // namespace

bool LoginValidation::IsValidEmail(const std::string& email) { return EmailPattern().IsFullMatch(email); }

std::string LoginValidation::LoginWarning(const std::string& email, const std::string& password) {
    if (email.empty()) return "ValidEmail";
    // Tested before the address format, so a malformed address with no password reports
    // MandatoryFields.
    if (password.empty()) return "MandatoryFields";
    if (!IsValidEmail(email)) return "ValidEmail";
    return "";
}

std::string LoginValidation::ForgotWarning(const std::string& email) {
    if (email.empty()) return "MandatoryFields";
    if (!IsValidEmail(email)) return "ValidEmail";
    return "";
}
