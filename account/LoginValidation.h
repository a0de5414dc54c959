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
};
