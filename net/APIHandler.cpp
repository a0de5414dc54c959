#include "net/APIHandler.h"

#include "engine/ui/PerEngine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/AppConfig.h"
#include "model/TimeCalculation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "model/BaseResponse.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Device.h"
#include "platform/crypto/Md5.h"
#include "platform/services/Services.h"
#include "platform/crypto/Uuid.h"
#include "platform/text/Text.h"

namespace API {
namespace {

constexpr int32_t kStatusUnauthorized = 401;
constexpr int32_t kStatusForceUpdate = 426;
constexpr int32_t kStatusGoHome = 111;

std::string OsVersion() {
    const std::string& os = platform::Device::Info().operatingSystem;
    size_t bracket = os.find('(');
    return bracket == std::string::npos ? os : os.substr(0, bracket);
}

bool IsWebLink(const std::string& url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

// Decimal integer with optional sign and surrounding blanks.
bool ParseDecimal(const std::string& text, int64_t& out) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    if (b < e && text[b] == '+') {
        ++b;
        if (b < e && text[b] == '-') return false;
    }
    if (b == e) return false;
    auto result = std::from_chars(text.data() + b, text.data() + e, out);
    return result.ec == std::errc() && result.ptr == text.data() + e;
}

int DecimalDigits(int64_t v) {
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

namespace {
// The run's client, so callers do not scan the scenes on every request.
struct CurrentHandler {
    explicit CurrentHandler(engine::Engine&) {}
    engine::Ref<APIHandler> handler;
};
}  // namespace

APIHandler* APIHandler::FindOrCreate() {
    CurrentHandler* current = engine::PerEngine<CurrentHandler>::Get();
    if (current && current->handler && !current->handler->GetObject()->IsDestroying()) return current->handler.Get();
    APIHandler* handler = engine::Object::FindObjectOfType<APIHandler>(true);
    if (!handler) {
        engine::Object* object = engine::Object::Create(kObjectName);
        engine::DontDestroyOnLoad(object);
        handler = object->AddComponent<APIHandler>();
    }
    handler->Init();
    if (current) current->handler = handler;
    return handler;
}

void APIHandler::Init() {
    if (!nativeAPIHandler) nativeAPIHandler = std::make_unique<APIHandlerNativeAndroid>();
}

void APIHandler::OnDestroy() {
    OnInternectDisconnect.RemoveAll();
    OnInternectConnected.RemoveAll();
}

std::string APIHandler::GetNonce() { return platform::Uuid::NewV4() + std::to_string(TimeCalculation::LocalTimeStamp()); }

std::string APIHandler::CalculateMD5Hash(const std::string& input) { return platform::Md5::Hex(input); }

// A stored token that cannot be sent as it stands (a blank or control
// character inside) is no bearer: the request is dropped, never sent with part
// of it.
std::string APIHandler::GetAuthToken() {
    auto session = TokenFiles::ReadToken();
    return session && TokenFiles::IsSendable(session->token) ? session->token : std::string();
}

std::string APIHandler::GetRefreshToken() {
    auto session = TokenFiles::ReadToken();
    return session && TokenFiles::IsSendable(session->refreshToken) ? session->refreshToken : std::string();
}

HeaderMap APIHandler::GetHeaders(EHeaderType type, const std::string& body) {
    return GetHeaders(type, body, GetNonce());
}

HeaderMap APIHandler::GetHeaders(EHeaderType type, const std::string& body, const std::string& nonce) {
    AppConfig* config = AppConfig::Instance();
    const std::string signingKey = config ? config->signingKey : std::string();
    const std::string appId = config ? config->appId : std::string();

    std::string authorization;
    if (type == EHeaderType::Token) authorization = "Bearer " + GetRefreshToken();
    if (type == EHeaderType::Generic) authorization = "Bearer " + GetAuthToken();
    const bool signedSet = type == EHeaderType::Token || type == EHeaderType::Login || type == EHeaderType::Generic;

    HeaderMap headers;
    if (type == EHeaderType::Token || type == EHeaderType::Login) headers.emplace_back("X-Requested-With", "XMLHttpRequest");
    if (!authorization.empty()) headers.emplace_back("Authorization", authorization);
    if (type != EHeaderType::None) {
        headers.emplace_back("appversion", platform::Device::Info().appVersion);
        headers.emplace_back("osversion", OsVersion());
        headers.emplace_back("ostype", "Android");
    }
    if (signedSet) {
        headers.emplace_back("signature", CalculateMD5Hash(authorization + signingKey + nonce + body));
        headers.emplace_back("nonce", nonce);
    }
    headers.emplace_back("cnty_code", ShellHooks::Region());
    headers.emplace_back("appid", appId);
    headers.emplace_back("Accept-Language", ShellHooks::SelectedLanguage());
    return headers;
}

bool APIHandler::CreateAlert(const std::string& title, const std::string& message, int32_t statusCode,
                             const std::string& data) {
    std::string updateLink;
    if (!data.empty()) {
        auto update = platform::FromJson<ForceUpdateResponse>(data);
        if (!update || update->data.empty()) return false;
        updateLink = update->data.front().url;
    }
    AlertRequest alert;
    alert.title = title;
    alert.description = message;
    alert.buttonTitles = {platform::Text::ToUpper(ShellHooks::GetText("Ok"))};
    alert.buttonTapped = [statusCode, updateLink](bool pressed) {
        if (!pressed) return;
        if (statusCode == kStatusUnauthorized) {
            ShellHooks::Logout();
        } else if (statusCode == kStatusForceUpdate) {
            // The link comes from the reply: only web links are opened.
            if (IsWebLink(updateLink)) platform::Services::Urls().OpenUrl(updateLink);
            else if (!updateLink.empty()) engine::Debug::LogWarning("update link is not a web link; not opened");
        } else if (statusCode == kStatusGoHome) {
            ShellHooks::GoHome();
        }
    };
    ShellHooks::QueueAlert(std::move(alert));
    return true;
}

bool APIHandler::AlertFor(const EndpointRow& row, int32_t status, const std::string& message, const std::string& text) {
    bool show = row.alert == AlertRule::Standard || row.alert == AlertRule::WithoutReply ||
                (row.alert == AlertRule::Only401And426 && (status == kStatusUnauthorized || status == kStatusForceUpdate));
    if (!show) return true;
    std::string title = row.alertTitle.empty()  ? ShellHooks::GetText("Warning")
                        : row.alertTitleIsKey   ? ShellHooks::GetText(std::string(row.alertTitle))
                                                : std::string(row.alertTitle);
    bool withReply = status == kStatusForceUpdate && row.alert != AlertRule::WithoutReply;
    return CreateAlert(title, message, status, withReply ? text : std::string());
}

bool APIHandler::SetCurrentTimestamp(const std::string& timestamp) {
    if (timestamp.empty()) return true;
    int64_t value = 0;
    if (!ParseDecimal(timestamp, value)) return false;
    SetCurrentTimestamp(value);
    return true;
}

void APIHandler::SetCurrentTimestamp(int64_t timestamp) {
    if (timestamp < 1) return;
    if (DecimalDigits(timestamp) >= 11) timestamp /= 1000;
    currentTimestamp = static_cast<int32_t>(timestamp);
    savedtime = LocalClock::Now();
}

void APIHandler::SetCurrentTimestamp(int32_t timestamp) {
    if (timestamp < 1) return;
    currentTimestamp = timestamp;
    savedtime = LocalClock::Now();
}

int32_t APIHandler::GetCurrentTimeStamp() const {
    double value = std::trunc(static_cast<double>(currentTimestamp) + (LocalClock::Now() - savedtime));
    // Before the first anchor the sum does not fit; keep it defined.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool APIHandler::Anchor(APIHandler* clock, const std::string& timestamp) {
    if (clock) return clock->SetCurrentTimestamp(timestamp);
    int64_t unused = 0;
    return timestamp.empty() || ParseDecimal(timestamp, unused);
}

bool APIHandler::Anchor(APIHandler* clock, int64_t timestamp) {
    if (clock) clock->SetCurrentTimestamp(timestamp);
    return true;
}

bool APIHandler::Anchor(APIHandler* clock, int32_t timestamp) {
    if (clock) clock->SetCurrentTimestamp(timestamp);
    return true;
}

bool APIHandler::Anchor(APIHandler* clock, double timestamp) {
    if (!std::isfinite(timestamp) || std::fabs(timestamp) > 9.2e18) return true;
    return Anchor(clock, static_cast<int64_t>(timestamp));
}

void APIHandler::Dispatch(const EndpointRow& row, const std::string& url, const std::string& body,
                          const std::string& query, APIHandlerNativeAndroid::ResponseData response) {
    Init();
    HeaderMap headers;
    if (row.headers) headers = GetHeaders(*row.headers, body);
    const std::string contentType = "application/json";
    switch (row.method) {
        case RequestMethod::Get: nativeAPIHandler->Get(url, contentType, headers, std::move(response), query); break;
        case RequestMethod::Post: nativeAPIHandler->Post(url, body, contentType, headers, std::move(response)); break;
        case RequestMethod::Put: nativeAPIHandler->Put(url, body, contentType, headers, std::move(response)); break;
        case RequestMethod::Delete:
            nativeAPIHandler->Delete(url, body, contentType, headers, std::move(response));
            break;
        case RequestMethod::MultipartPost:
        case RequestMethod::MultipartPut:
            // Multipart rows go through CallMultipart: a body text has no fields.
            engine::Debug::LogError(std::string(row.name) + ": a multipart row called with a body text");
            if (engine::Engine* e = engine::Engine::Current())
                e->MainThread().Post([response = std::move(response)] { response(std::string()); });
            break;
    }
}

void APIHandler::GetServerTimeStamp(std::function<void(bool, int64_t)> callback) {
    AppConfig* config = AppConfig::Instance();
    Call<TimeStampResponseModel>(EndpointRule(Endpoint::GetServerTimeStamp),
                                 config ? config->remoteConfigURLFortimeStamp : std::string(), {},
                                 [callback](ReplyOutcome outcome, const TimeStampResponseModel& reply) {
                                     if (!callback) return;
                                     if (outcome == ReplyOutcome::Success) callback(true, reply.timestamp);
                                     else callback(false, 0);
                                 });
}

void APIHandler::ResponseCode(int64_t code, const std::string&) {
    if (code < 200 || code > 299) {
        internectConnected = false;
        OnInternectDisconnect.Raise(code, ShellHooks::GetText("CheckYourInternet"));
        return;
    }
    if (!internectConnected) OnInternectConnected.Raise();
    internectConnected = true;
}

}  // namespace API
