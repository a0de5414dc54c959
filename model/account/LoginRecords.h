#pragma once

#include <cstdint>
#include <string>

#include "model/account/TokenModel.h"
#include "platform/json/JsonRecord.h"

// The login, registration and password records of the account endpoints.
// Request records are written whole as the request body.

namespace API {

struct EmailLoginModel {
    std::string loginType = "byUserName";  // APIHandler::EMAIL_LOGIN_TYPE
    std::string username;                  // the e-mail address typed
    std::string password;
    std::string guestId;  // the stored guest session's id, so the guest's progress joins the account
};
JSON_RECORD(EmailLoginModel, loginType, username, password, guestId)

struct GuestLoginModel {
    std::string loginType = "guest";  // APIHandler::GUEST_LOGIN_TYPE
    std::string guestId;              // a new GUID, 36 lower-case characters
};
JSON_RECORD(GuestLoginModel, loginType, guestId)

struct SocialLoginModel {
    std::string loginType = "byUserId";  // APIHandler::SOCIAL_LOGIN_TYPE
    std::string socialNetworkId;
    std::string oAuthProvider;  // "Facebook", "GooglePlus" or "Apple"
    std::string guestId;
    std::string username;
    std::string firstName;
    std::string lastName;
    std::string at;  // the network's access token (Apple: the authorization code)
};
JSON_RECORD(SocialLoginModel, loginType, socialNetworkId, oAuthProvider, guestId, username, firstName, lastName, at)

struct RegisterModel {
    std::string firstName;
    std::string secondName;  // the last name
    std::string phone;
    std::string email;
    std::string password;
    std::string address1;
    std::string address2;
    std::string city;
    std::string state;
    std::string country;
    int32_t zip = 0;
    std::string guestId;
};
JSON_RECORD(RegisterModel, firstName, secondName, phone, email, password, address1, address2, city, state, country,
            zip, guestId)

struct UpdatePasswordModel {
    std::string oldPassword;
    std::string newPassword;
};
JSON_RECORD(UpdatePasswordModel, oldPassword, newPassword)

struct LogInResponseModel {
    int32_t status = 0;
    std::string message;
    TokenModel data;
    int64_t timestamp = 0;
};
JSON_RECORD(LogInResponseModel, status, message, data, timestamp)

// Also the reply of the password change.
struct RegisterResponseModel {
    int32_t status = 0;
    std::string message;
    std::string data;
    int64_t timestamp = 0;
};
JSON_RECORD(RegisterResponseModel, status, message, data, timestamp)

struct ForgotPasswordResponseModel : RegisterResponseModel {};
JSON_RECORD_EXTENDS(ForgotPasswordResponseModel, RegisterResponseModel)

// The body of a login request: the JSON of whichever login record the screen
// filled. The record decides the login kind.
class LoginBody {
public:
    LoginBody(const EmailLoginModel& model) : text_(platform::ToJson(model)) {}
    LoginBody(const GuestLoginModel& model) : text_(platform::ToJson(model)) {}
    LoginBody(const SocialLoginModel& model) : text_(platform::ToJson(model)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace API
