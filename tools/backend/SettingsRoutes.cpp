#include "tools/backend/SettingsRoutes.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/Uuid.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/RoutePattern.h"
#include "tools/backend/SessionDigest.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kMaxBlockedPage = 100;
constexpr size_t kMaxContactText = 4000;
constexpr size_t kMaxContactForm = 4 * kMaxContactText;

BackendReply Unreadable(const BackendCall& call) { return BackendReply::Json(call, 400, "The request body is not readable."); }

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool HasBlank(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The old password must match; the new one is hashed afresh and every other session of the account ends.
BackendReply UpdatePassword(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Unreadable(call);
    UserAccount& user = *call.user;
    if (user.email.empty() || user.password.digest.empty())
        return BackendReply::Json(call, 400, "This account signs in without a password.");
    const std::string oldPassword = JsonFields::Text(body, "oldPassword");
    const std::string newPassword = JsonFields::Text(body, "newPassword");
    if (!PasswordHash::Matches(oldPassword, user.password))
        return BackendReply::Json(call, 400, "The current password is wrong.");
    if (newPassword.size() < 5 || newPassword.size() > 128 || HasBlank(newPassword))
        return BackendReply::Json(call, 400, "The new password is not valid.");
    user.password = PasswordHash::Make(newPassword);
    // The session that asked stays; the others end.
    const std::string bearer = call.request.get_header_value("Authorization");
    std::string token = bearer.rfind("Bearer ", 0) == 0 ? bearer.substr(7) : std::string();
    token.resize(std::min(token.find(' '), token.size()));  // as the request checks read it
    const std::string asking = SessionDigest::Of(token);
    std::erase_if(user.sessions, [&](const auto& session) { return session.first != asking; });
    call.state.IndexSessions();
    return BackendReply::Json(call, 200, "Your password has been changed.", {{"data", ""}}, true);
}

// A seeded code credits its coins once per user.
BackendReply RedeemPromoCode(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Unreadable(call);
    const std::string code = Upper(JsonFields::Text(body, "promo_code"));
    if (code.empty() || code.size() > 64) return BackendReply::Json(call, 400, "Please enter a promo code.");
    const Json* promo = nullptr;
    if (call.state.promoCodes.is_array())
        for (const Json& entry : call.state.promoCodes)
            if (Upper(JsonFields::Text(entry, "promo_code")) == code) promo = &entry;
    if (!promo) return BackendReply::Json(call, 400, "This promo code is not valid.");
    const int64_t expires = JsonFields::Int(*promo, "expires_at");
    if (expires > 0 && call.now >= expires) return BackendReply::Json(call, 400, "This promo code has expired.");
    UserAccount& user = *call.user;
    if (user.redeemedCodes.count(code)) return BackendReply::Json(call, 400, "You have already redeemed this promo code.");
    const int64_t coins = std::max<int64_t>(0, JsonFields::Int(*promo, "coins"));
    Json& score = user.record["score"];
    score["coins"] = score.value("coins", int64_t{0}) + coins;
    user.redeemedCodes[code] = call.now;
    return BackendReply::Json(call, 200, "You received " + std::to_string(coins) + " coins.",
                              {{"data", {{"coins", score["coins"]}}}}, true);
}

// The user's own referral code, issued on first ask and kept in the record.
BackendReply ReferralLink(BackendCall& call) {
    UserAccount& user = *call.user;
    if (user.Text("source") == "Guest") return BackendReply::Json(call, 400, "Only registered users can refer friends.");
    bool issued = false;
    if (user.Text("referral_code").empty()) {
        std::string code;
        do {
            code = Upper(platform::Uuid::NewV4().substr(0, 8));
        } while (std::any_of(call.state.users.begin(), call.state.users.end(),
                             [&](const auto& entry) { return entry.second.Text("referral_code") == code; }));
        user.record["referral_code"] = code;
        issued = true;
    }
    return BackendReply::Json(call, 200, "Success",
                              {{"data", {{"user_id", user.Id()}, {"referral_code", user.Text("referral_code")}}}}, issued);
}

bool LooksLikeEmail(const std::string& email) {
    const size_t at = email.find('@');
    return email.size() <= 254 && at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
           !HasBlank(email);
}

// Kept for the support team; the address, topic and message are required.
BackendReply ContactEmail(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Unreadable(call);
    const Json& attributes = JsonFields::Object(body, "attributes");
    const std::string email = JsonFields::Text(attributes, "email");
    const std::string topic = JsonFields::Text(attributes, "topicId");
    const std::string message = JsonFields::Text(attributes, "message");
    const std::string phone = JsonFields::Text(attributes, "phone");
    if (!LooksLikeEmail(email)) return BackendReply::Json(call, 400, "Please enter a valid e-mail address.");
    if (topic.empty() || topic == "-1") return BackendReply::Json(call, 400, "Please choose a topic.");
    if (message.empty() || message.size() > kMaxContactText || phone.size() > 64)
        return BackendReply::Json(call, 400, "The message is not valid.");
    // The form's other fields are kept with it, each as long as a message at most.
    const std::string kept = platform::DumpJson(attributes);
    if (!JsonFields::TextsWithin(attributes, kMaxContactText) || kept.size() > kMaxContactForm)
        return BackendReply::Json(call, 400, "The message is not valid.");
    call.state.contactMessages.push_back(
        {BackendState::NewId(), call.user->Id(), topic, email, phone, kept, call.now});
    return BackendReply::Json(call, 200, "Thank you, our support team will get back to you.", {{"data", ""}}, true);
}

std::optional<size_t> Count(const std::string& text, size_t fallback) {
    if (text.empty()) return fallback;
    if (text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<size_t>(std::stoul(text));
}

// Newest block first, one page of at most a hundred.
BackendReply BlockedList(BackendCall& call) {
    const auto limit = Count(call.Query("l"), kMaxBlockedPage);
    const auto page = Count(call.Query("p"), 0);
    if (!limit || !page) return BackendReply::Json(call, 400, "The page is not valid.");
    const size_t size = *limit == 0 ? kMaxBlockedPage : std::min(*limit, kMaxBlockedPage);
    std::vector<std::pair<int64_t, const UserAccount*>> blocked;
    for (const auto& [id, at] : call.user->blocked)
        if (const UserAccount* other = call.state.FindUser(id)) blocked.emplace_back(at, other);
    std::stable_sort(blocked.begin(), blocked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Json list = Json::array();
    for (size_t i = *page * size; i < blocked.size() && list.size() < size; ++i) {
        const UserAccount& other = *blocked[i].second;
        list.push_back({{"user_id", other.Id()},
                        {"nick_name", other.Text("nick_name")},
                        {"first_name", other.Text("first_name")},
                        {"last_name", other.Text("last_name")},
                        {"profile_picture", other.Text("profile_picture")},
                        {"created_date_time", BackendState::IsoTime(blocked[i].first)}});
    }
    return BackendReply::Json(call, 200, "Success",
                              {{"data", {{"count", static_cast<int64_t>(blocked.size())}, {"list", list}}}});
}

BackendReply Unblock(BackendCall& call) {
    const std::string id = call.Capture(1);
    auto it = call.user->blocked.find(id);
    if (it == call.user->blocked.end()) return BackendReply::Json(call, 400, "This user is not blocked.");
    call.user->blocked.erase(it);
    return BackendReply::Json(call, 200, "User unblocked successfully.", {{"data", ""}}, true);
}

}  // namespace

void SettingsRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };
    const std::string login = c.PathOf("remoteConfigURLForLogin");
    const std::string user = c.PathOf("remoteConfigURLForUser");
    server.Add("POST", literal(login) + RoutePattern(Route::UpdatePassword), HeaderSet::Generic, Stamp::Int64, UpdatePassword);
    if (std::string promo = c.PathOf("remoteConfigURLForPromoCode"); !promo.empty())
        server.Add("POST", literal(promo), HeaderSet::Generic, Stamp::Text, RedeemPromoCode);
    server.Add("GET", literal(user) + RoutePattern(Route::ReferralLink), HeaderSet::Generic, Stamp::Text, ReferralLink);
    server.Add("POST", literal(user) + RoutePattern(Route::ContactEmail), HeaderSet::Generic, Stamp::Text, ContactEmail);
    server.Add("GET", literal(user) + RoutePattern(Route::BlockedList), HeaderSet::Generic, Stamp::Text, BlockedList);
    server.Add("DELETE", literal(user) + RoutePattern(Route::Unblock), HeaderSet::Generic, Stamp::Text, Unblock);
}

}  // namespace backend
