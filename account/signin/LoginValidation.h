#pragma once

#include <string>

// The checks of the login and forgot-password forms.
class LoginValidation {
public:
    // The whole address matches the app's e-mail pattern; letters of every script count as word characters.
    static bool IsValidEmail(const std::string& email);
    // The warning key of the login form, first match wins; "" when the form may be sent.
    static std::string LoginWarning(const std::string& email, const std::string& password);
    // The warning key of the forgot-password form; "" when it may be sent.
    static std::string ForgotWarning(const std::string& email);

    // The app's one password rule: 5 to 20 characters (counted in 16-bit units) from a fixed set, checked
    // on code points. False with the localized message on a failure; true with "" on success.
    static bool ValidatePassword(const std::string& password, std::string& errorMessage);
    // The message key (or, for the password, the rule's localized message) of the sign-up form, first match
    // wins; "" when the form may be sent.
    struct SignUpForm {
        std::string firstName, lastName, email, password, confirmation;
    };
    static std::string SignUpWarning(const SignUpForm& form);
};
