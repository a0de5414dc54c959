/*
 * Checks what the user typed into the sign-up, login and forgot-password forms and picks the first
 * problem to report. SignUpWarning returns localized text, while LoginWarning and ForgotWarning
 * return bare keys; an empty string means the form passed. The three share IsValidEmail, and
 * sign-up adds ValidatePassword. Nothing is kept between calls except the compiled e-mail pattern.
 */
#include "account/signin/LoginValidation.h"

#include <string_view>

#include "app/localization/LocalizationManager.h"
#include "platform/text/Regex.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"

namespace {
// A word character: a letter, a combining mark, a digit or a connector, of any script.
#define QORV_WORD "\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}"
// After the @, "mail.site.com" splits into "mail.site." and "com". The ending must be 2 to 4
// letters or 1 to 3 digits, so a six-letter ending such as "museum" fails.
constexpr const char* kEmailPattern =
    "^([" QORV_WORD "\\-.]+)@((\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.)|(([" QORV_WORD
    "\\-]+\\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\\]?)$";
#undef QORV_WORD

// The pattern is compiled on the first call and then shared by later ones.
const platform::Regex& EmailPattern() {
    static const platform::Regex pattern(kEmailPattern);
    return pattern;
}
// Takes a code point, not a byte. A space, a comma and a double quote are outside the set.
bool InPasswordSet(uint32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    if (c == 0xA3) return true;  // the pound sign
    static constexpr std::u32string_view kSigns = U"[]/!$%^&*()-_+{};:'@#.?";
    return kSigns.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

std::string Localized(const char* key) { return LocalizationManager::Instance().GetText(key); }
}  // namespace

bool LoginValidation::ValidatePassword(const std::string& password, std::string& errorMessage) {
    errorMessage.clear();
    if (password.empty()) {
        errorMessage = Localized("PasswordShouldNotBeEmpty");
        return false;
    }
    // A malformed byte reads as U+FFFD, which is outside the set.
    bool allowed = true;
    // Next stands first because it also moves i forward. With allowed in front, && would skip the
    // call after the first bad character and the loop would not end.
    for (size_t i = 0; i < password.size();) allowed = InPasswordSet(platform::Utf8::Next(password, i)) && allowed;
    // The byte size would not do here: "ab£1" takes 5 bytes in UTF-8 but counts as 4 units, so it
    // is refused as too short.
    const size_t units = platform::Text::Utf16Length(password);
    if (!allowed || units < 5 || units > 20) {
        errorMessage = Localized("NumberOfCharacters");
        return false;
    }
    return true;
}

std::string LoginValidation::SignUpWarning(const SignUpForm& form) {
    if (form.email.empty() || !IsValidEmail(form.email)) return Localized("ValidEmail");
    if (std::string message; !ValidatePassword(form.password, message)) return message;
    if (form.confirmation.empty()) return Localized("keyConfirmPassword");
    if (form.confirmation != form.password) return Localized("PasswordNotMatch");
    if (form.firstName.empty() || form.lastName.empty()) return Localized("MandatoryFields");
    return "";
}

bool LoginValidation::IsValidEmail(const std::string& email) { return EmailPattern().IsFullMatch(email); }

// The order decides the answer: a malformed address with an empty password gives
// "MandatoryFields", because the format is tested last. The password rule of sign-up is not
// applied to a login.
std::string LoginValidation::LoginWarning(const std::string& email, const std::string& password) {
    if (email.empty()) return "ValidEmail";
    if (password.empty()) return "MandatoryFields";
    if (!IsValidEmail(email)) return "ValidEmail";
    return "";
}

std::string LoginValidation::ForgotWarning(const std::string& email) {
    if (email.empty()) return "MandatoryFields";
    if (!IsValidEmail(email)) return "ValidEmail";
    return "";
}
