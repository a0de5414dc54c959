// Account and session endpoints of the backend client.

#include <utility>

#include "model/BaseResponse.h"
#include "net/TokenFiles.h"
#include "net/endpoints/EndpointSupport.h"
#include "model/account/AccountRecords.h"
#include "model/account/LoginRecords.h"
#include "model/account/RequestKeys.h"
#include "platform/Device.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::Row;

std::string UserService() { return Config().remoteConfigURLForUser; }
std::string LoginService() { return Config().remoteConfigURLForLogin; }

std::string OrDefault(const std::string& setting, const std::string& fallback) {
    return setting.empty() ? fallback : setting;
}

// The device's OS description up to its first "(".
std::string DeviceOs() {
    const std::string& os = platform::Device::Info().operatingSystem;
    return os.substr(0, os.find('('));
}

APIHandlerNativeAndroid::FormFields ToFormFields(const APIHandler::TextPairs& pairs) {
    APIHandlerNativeAndroid::FormFields fields;
    fields.reserve(pairs.size());
    for (const auto& [name, value] : pairs) fields.emplace_back(name, value);
    return fields;
}

// The flag-only callback of a standard reply.
template <class Reply>
ReplyHandler<Reply> FlagOnly(std::function<void(bool)> action) {
    return [action = std::move(action)](ReplyOutcome outcome, const Reply&) {
        if (action) action(outcome == ReplyOutcome::Success);
    };
}

// Deletion and deactivation: (success, reply, no reply).
ReplyHandler<UserAccountDeleteDeactivateModel> AccountRemoval(
    std::function<void(bool, const UserAccountDeleteDeactivateModel&, bool)> action) {
    return [action = std::move(action)](ReplyOutcome outcome, const UserAccountDeleteDeactivateModel& reply) {
        if (!action) return;
        if (outcome == ReplyOutcome::Success) action(true, reply, false);
        else action(false, UserAccountDeleteDeactivateModel{}, outcome == ReplyOutcome::Failed);
    };
}

}  // namespace

void APIHandler::UserLogin(ELoginType _LoginType, const LoginBody& loginModel, bool isAsync,
                           std::function<void(bool, const TokenModel&)> action) {
    UserLogin(_LoginType, loginModel, std::move(action));
}

void APIHandler::UserLogin(ELoginType, const LoginBody& loginModel, std::function<void(bool, const TokenModel&)> action) {
    Call<LogInResponseModel>(Row(Endpoint::UserLogin), LoginService() + RoutePath(Route::Login), loginModel.Text(),
                             [action = std::move(action)](ReplyOutcome outcome, const LogInResponseModel& reply) {
                                 // A session whose token could never be sent is no login:
                                 // storing it would lock the app out at every start.
                                 if (outcome == ReplyOutcome::Success && !TokenFiles::IsSendable(reply.data.token)) {
                                     endpoints::WarningAlert(static_cast<int32_t>(reply.status), reply.message);
                                     outcome = ReplyOutcome::Failed;
                                 }
                                 if (!action) return;
                                 if (outcome == ReplyOutcome::Success) action(true, reply.data);
                                 else action(false, TokenModel{});
                             });
}

void APIHandler::RegisterUser(const RegisterModel& model, bool, std::function<void(bool)> action) {
    Call<RegisterResponseModel>(Row(Endpoint::RegisterUser), LoginService() + RoutePath(Route::Register), platform::ToJson(model),
                                [action = std::move(action)](ReplyOutcome outcome, const RegisterResponseModel& reply) {
                                    if (outcome == ReplyOutcome::Success) endpoints::SuccessAlert(reply.message);
                                    if (action) action(outcome == ReplyOutcome::Success);
                                });
}

void APIHandler::ForgotPassword(const std::string& email, std::function<void(bool)> action) {
    Call<ForgotPasswordResponseModel>(
        Row(Endpoint::ForgotPassword), LoginService() + RoutePath(Route::ForgotPassword) + "?q=" + Arg(email), {},
        [action = std::move(action)](ReplyOutcome outcome, const ForgotPasswordResponseModel& reply) {
            if (outcome == ReplyOutcome::Success) endpoints::SuccessAlert(reply.message);
            if (action) action(outcome == ReplyOutcome::Success);
        });
}

void APIHandler::UpdatePassword(const UpdatePasswordModel& model,
                                std::function<void(bool, const std::string&)> callback) {
    Call<RegisterResponseModel>(Row(Endpoint::UpdatePassword), LoginService() + RoutePath(Route::UpdatePassword),
                                platform::ToJson(model),
                                [callback = std::move(callback)](ReplyOutcome outcome,
                                                                 const RegisterResponseModel& reply) {
                                    if (callback) callback(outcome == ReplyOutcome::Success, reply.message);
                                });
}

void APIHandler::GetToken() {
    Call<LogInResponseModel>(Row(Endpoint::GetToken), LoginService() + RoutePath(Route::Token), {},
                             [self = engine::Ref<APIHandler>(this)](ReplyOutcome outcome,
                                                                    const LogInResponseModel& reply) {
                                 // A token that cannot be sent would replace a working one.
                                 if (outcome != ReplyOutcome::Success || !TokenFiles::IsSendable(reply.data.token))
                                     return;
                                 if (APIHandler* api = self.Get()) api->authToken = reply.data.token;
                                 auto session = TokenFiles::ReadToken();
                                 if (!session) return;
                                 session->token = reply.data.token;
                                 TokenFiles::WriteToken(*session);
                             });
}

void APIHandler::GetUserDetails(std::function<void(bool, const UserDetailsResponseModel&)> action) {
    GetUserDetails([action = std::move(action)](bool ok, const UserDetailsResponseModel& record, bool) {
        if (action) action(ok, record);
    });
}

void APIHandler::GetUserDetails(std::function<void(bool, const UserDetailsResponseModel&, bool unreadable)> action) {
    CallWithText<UserResponseModel>(
        Row(Endpoint::GetUserDetails), UserService() + RoutePath(Route::GetUser), {},
        [action = std::move(action)](ReplyOutcome outcome, const UserResponseModel& reply, const std::string& text) {
            if (!action) return;
            if (outcome == ReplyOutcome::Success) action(true, reply.data, false);
            else action(false, UserDetailsResponseModel{}, outcome == ReplyOutcome::Failed && !text.empty());
        });
}

void APIHandler::AddUserDetails(const TextPairs& userData, const std::string&, const std::string&, const std::string&,
                                std::function<void(bool)> action) {
    CallMultipart<UserResponseModel>(Row(Endpoint::AddUserDetails), UserService() + RoutePath(Route::AddUser),
                                     ToFormFields(userData), FlagOnly<UserResponseModel>(std::move(action)));
}

void APIHandler::UpdateUserDetails(const TextPairs& userData, const std::string&, const std::string&,
                                   const std::string&, std::function<void(bool)> action) {
    CallMultipart<BaseResponse>(Row(Endpoint::UpdateUserDetails), UserService() + RoutePath(Route::UpdateUser), ToFormFields(userData),
                                FlagOnly<BaseResponse>(std::move(action)));
}

void APIHandler::UpdateUserDetails(const TextPairs& userData, std::function<void(bool, StatusAlert)> action) {
    const EndpointRow& row = Row(Endpoint::UpdateUserDetails);
    EndpointRow quiet = row;
    quiet.alert = AlertRule::None;
    CallMultipartWithText<BaseResponse>(
        quiet, UserService() + RoutePath(Route::UpdateUser), ToFormFields(userData),
        [row, action = std::move(action)](ReplyOutcome outcome, const BaseResponse& reply, const std::string& text) {
            if (!action) return;
            StatusAlert alert;
            if (outcome == ReplyOutcome::Refused)
                alert = [row, status = static_cast<int32_t>(reply.status), message = reply.message, text] {
                    AlertFor(row, status, message, text);
                };
            action(outcome == ReplyOutcome::Success, std::move(alert));
        });
}

void APIHandler::DeleteUserDetails(std::function<void(bool, const UserAccountDeleteDeactivateModel&, bool)> action) {
    Call<UserAccountDeleteDeactivateModel>(
        Row(Endpoint::DeleteUserDetails),
        OrDefault(deleteAccountURL, LoginService() + RoutePath(Route::DeleteAccount)), {},
        AccountRemoval(std::move(action)));
}

void APIHandler::DeactivateUserAccount(
    std::function<void(bool, const UserAccountDeleteDeactivateModel&, bool)> action) {
    Call<UserAccountDeleteDeactivateModel>(
        Row(Endpoint::DeactivateUserAccount),
        OrDefault(deactivateAccountURL, LoginService() + RoutePath(Route::DeactivateAccount)), {},
        AccountRemoval(std::move(action)));
}

void APIHandler::UpdateLogOutDetails(bool, std::function<void(bool)> action) {
    Call<LogOutResponseModel>(Row(Endpoint::UpdateLogOutDetails), Config().remoteConfigURLForLogOut, {},
                              FlagOnly<LogOutResponseModel>(std::move(action)));
}

void APIHandler::UpdateContactTokenDetails(const std::string& userId, const std::string& userName,
                                           const std::string& nickname, int32_t level, const std::string& emailId,
                                           int32_t issueType, const std::string& number,
                                           const std::string& description, std::function<void(bool)> action) {
    // Any readable reply counts as sent, whatever its status.
    UpdateContactTokenDetails(userId, userName, nickname, level, emailId, issueType, number, description,
                              [action = std::move(action)](bool readable, int, const std::string&) {
                                  if (action) action(readable);
                              });
}

void APIHandler::UpdateContactTokenDetails(const std::string& userId, const std::string& userName,
                                           const std::string& nickname, int32_t level, const std::string& emailId,
                                           int32_t issueType, const std::string& number,
                                           const std::string& description,
                                           std::function<void(bool, int, const std::string&)> action) {
    const std::string appVersion = platform::Device::Info().appVersion;
    const std::string deviceOs = DeviceOs();
    const std::string deviceType = platform::Text::FormEncode(platform::Device::Info().deviceModel);
    const std::string levelText = std::to_string(level);

    // The message is HTML: every value is escaped before it is joined with "<br/>".
    const std::pair<const char*, const std::string*> lines[] = {
        {ContactUsBody::userid, &userId},   {ContactUsBody::name, &userName},  {ContactUsBody::email, &emailId},
        {ContactUsBody::phone, &number},    {ContactUsBody::nickname, &nickname}, {ScoreKeys::level, &levelText},
        {"appversion", &appVersion},        {"device_os", &deviceOs},          {"device_type", &deviceType},
    };
    std::string message;
    for (const auto& [key, value] : lines) message += std::string(key) + ": " + platform::Text::EscapeMarkup(*value) + "<br/>";
    message += "<br/>" + platform::Text::EscapeMarkup(description);

    platform::Json attributes = platform::Json::object();
    attributes[ContactUsBody::userid] = userId;
    attributes[ContactUsBody::name] = userName;
    attributes[ContactUsBody::email] = emailId;
    attributes[ContactUsBody::topicId] = std::to_string(issueType);
    attributes[ScoreKeys::level] = levelText;
    attributes[ContactUsBody::phone] = number;
    attributes[ContactUsBody::nickname] = nickname;
    attributes["appversion"] = appVersion;
    attributes["device_os"] = deviceOs;
    attributes["device_type"] = deviceType;
    attributes[ContactUsBody::message] = message;
    platform::Json body = platform::Json::object();
    body[UserRequestKeys::attributes] = std::move(attributes);

    Call<BaseResponse>(Row(Endpoint::UpdateContactTokenDetails),
                       OrDefault(contactSupportURL, UserService() + RoutePath(Route::ContactEmail)), platform::DumpJson(body),
                       [action = std::move(action)](ReplyOutcome outcome, const BaseResponse& reply) {
                           if (!action) return;
                           if (outcome == ReplyOutcome::Failed) action(false, 0, std::string());
                           else action(true, reply.status, reply.message);
                       });
}

void APIHandler::ClaimPromoCodeRewards(bool, const std::string& promoCode, const std::string& nickname,
                                       std::function<void(bool, const std::string&)> action) {
    platform::Json body = platform::Json::object();
    body["promo_code"] = promoCode;
    body["nick_name"] = nickname;
    Call<BaseResponse>(Row(Endpoint::ClaimPromoCodeRewards), Config().remoteConfigURLForPromoCode,
                       platform::DumpJson(body),
                       [action = std::move(action)](ReplyOutcome outcome, const BaseResponse& reply) {
                           if (!action) return;
                           if (outcome == ReplyOutcome::Success) action(true, reply.message);
                           else action(false, std::string());
                       });
}

void APIHandler::GetReferralSettings(std::function<void(bool, const ReferralBonus&, double)> action) {
    Call<ReferralSettingsResponse>(
        Row(Endpoint::GetReferralSettings), UserService() + RoutePath(Route::ReferralSettings), {},
        [action = std::move(action)](ReplyOutcome outcome, const ReferralSettingsResponse& reply) {
            if (!action) return;
            // A tier list or bonus list that is empty counts as unreadable.
            if (outcome == ReplyOutcome::Success && !reply.data.empty() && !reply.data.front().bonus.empty()) {
                const ReferralSettingsData& tier = reply.data.front();
                action(true, tier.bonus.front(), tier.price_from);
                return;
            }
            action(false, ReferralBonus{}, 0.0);
        });
}

void APIHandler::GetUserReferralCode(std::function<void(bool, const std::string&, bool)> action) {
    Call<ReferralCodeResponse>(Row(Endpoint::GetUserReferralCode),
                               OrDefault(referralLinkURL, UserService() + RoutePath(Route::ReferralLink)), {},
                               [action = std::move(action)](ReplyOutcome outcome, const ReferralCodeResponse& reply) {
                                   if (!action) return;
                                   if (outcome == ReplyOutcome::Success) action(true, reply.data.referral_code, false);
                                   else action(false, std::string(), outcome == ReplyOutcome::Failed);
                               });
}

void APIHandler::GetProfilePics(std::function<void(bool, const AvatarDataResponseModel&)> action) {
    Call<AvatarResponseModel>(Row(Endpoint::GetProfilePics), Config().remoteConfigURLForAvatarPics, {},
                              [action = std::move(action)](ReplyOutcome outcome, const AvatarResponseModel& reply) {
                                  if (outcome == ReplyOutcome::Refused)
                                      endpoints::WarningAlert(reply.status, reply.message);
                                  if (!action) return;
                                  if (outcome == ReplyOutcome::Success) action(true, reply.data);
                                  else action(false, AvatarDataResponseModel{});
                              });
}

void APIHandler::GetAchievementsList(
    std::function<void(const std::optional<std::vector<AchievementCellData>>&)> action) {
    Call<AchievementResponseModel>(
        Row(Endpoint::GetAchievementsList), Config().remoteConfigURLForAchievements, {},
        [action = std::move(action)](ReplyOutcome outcome, const AchievementResponseModel& reply) {
            // An unreadable reply still calls back with nothing, so a screen waiting on
            // the list (the profile ends its scene transition there) is never left hanging.
            if (outcome == ReplyOutcome::Failed) ShellHooks::StopLoadingSpinner();
            if (!action) return;
            if (outcome == ReplyOutcome::Success) action(reply.data);
            else action(std::nullopt);
        });
}

void APIHandler::UpdateAchivementClaimDetails(int32_t count, const std::string& achivementType,
                                              std::function<void(bool)> action) {
    AchivementClaimBody body;
    body.attributes.count = count;
    body.attributes.activity_key = achivementType;
    CallWithText<AchievementClaimedResponseModel>(
        Row(Endpoint::UpdateAchivementClaimDetails), Config().remoteConfigURLForAchievements, platform::ToJson(body),
        [action = std::move(action)](ReplyOutcome outcome, const AchievementClaimedResponseModel& reply,
                                     const std::string& text) {
            if (action) action(outcome == ReplyOutcome::Success);
            if (outcome == ReplyOutcome::Refused) endpoints::StatusAlert(reply.status, reply.message, text);
        });
}

}  // namespace API
