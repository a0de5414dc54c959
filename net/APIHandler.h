#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "net/APIHandlerNativeAndroid.h"
#include "net/EHeaderType.h"
#include "net/EndpointTable.h"
#include "platform/json/JsonEscape.h"
#include "platform/json/JsonRecord.h"

namespace API {

// How the standard reply handling ended.
enum class ReplyOutcome {
    Success,  // status 200
    Refused,  // any other status; the status alert was queued when the row asks for it
    Failed,   // no reply, an unreadable one, or a bad time stamp: no alert
};

// An endpoint's payload extractor: turns the outcome and the record into the
// caller's callback. On Failed the record is empty; on a Refused with an empty
// refusal payload it holds only `status` and `message`.
template <class Reply>
using ReplyHandler = std::function<void(ReplyOutcome, const Reply&)>;

template <class T>
concept ReplyRecord = requires(T r) {
    { r.status } -> std::convertible_to<int64_t>;
    r.message;
};

template <class T>
concept HasTimestamp = requires(T r) { r.timestamp; };

// The backend client: the one object through which every feature talks to the
// backend. A component on the persistent object "APIHandler". Endpoint methods
// take their arguments and a callback whose first argument is the success flag;
// their differences are rows of the endpoint table.
class APIHandler : public engine::Component {
public:
    static constexpr const char* EMAIL_LOGIN_TYPE = "byUserName";
    static constexpr const char* SOCIAL_LOGIN_TYPE = "byUserId";
    static constexpr const char* GUEST_LOGIN_TYPE = "guest";
    static constexpr const char* FB_SOCIAL_PROVIDER_NAME = "Facebook";
    static constexpr const char* GPLUS_SOCIAL_PROVIDER_NAME = "GooglePlus";
    static constexpr const char* APPLE_SOCIAL_PROVIDER_NAME = "Apple";
    static constexpr const char* TOKEN_KEY = "token";
    static constexpr const char* REFRESH_TOKEN_KEY = "refreshToken";
    static constexpr const char* kObjectName = "APIHandler";

    std::unique_ptr<APIHandlerNativeAndroid> nativeAPIHandler;

    // The server clock: the last anchor in Unix seconds and the local moment it
    // was stored (the zero date until the first anchor).
    int32_t currentTimestamp = 0;
    double savedtime = -62135596800.0;

    engine::Event<int64_t, std::string> OnInternectDisconnect;
    engine::Event<> OnInternectConnected;
    static inline bool internectConnected = false;

    // The client in the loaded scenes, or a new persistent "APIHandler" object
    // carrying one; Init has run on it.
    static APIHandler* FindOrCreate();

    // Creates the transport once.
    void Init();

    HeaderMap GetHeaders(EHeaderType type, const std::string& body);
    HeaderMap GetHeaders(EHeaderType type, const std::string& body, const std::string& nonce);
    // A random UUID directly followed by the local Unix time in seconds.
    static std::string GetNonce();
    static std::string CalculateMD5Hash(const std::string& input);
    // Read from the token file on every call; empty without a readable session.
    static std::string GetAuthToken();
    static std::string GetRefreshToken();

    // Queues the status alert. data is the raw reply for status 426: false, and
    // nothing queued, when it holds no update entry.
    static bool CreateAlert(const std::string& title, const std::string& message, int32_t statusCode,
                            const std::string& data);

    // Re-anchor the server clock. Values below 1 are ignored; a 64-bit value of
    // 11 or more digits counts as milliseconds. Text must be a decimal integer
    // (blanks and a sign allowed): false otherwise; empty text changes nothing.
    bool SetCurrentTimestamp(const std::string& timestamp);
    void SetCurrentTimestamp(int64_t timestamp);
    void SetCurrentTimestamp(int32_t timestamp);
    // The anchor plus the local seconds elapsed since, truncated.
    int32_t GetCurrentTimeStamp() const;
    // Asks the time-stamp service; (true, the value as received) on status 200.
    void GetServerTimeStamp(std::function<void(bool, int64_t)> callback);

    // A transport status code: outside 2xx reports the loss of the connection.
    void ResponseCode(int64_t code, const std::string& description);

    // The pipeline of every endpoint: headers of the row's set over the body,
    // the request, and the standard reply handling of the row.
    template <ReplyRecord Reply>
    void Call(const EndpointRow& row, const std::string& url, const std::string& body, ReplyHandler<Reply> handler,
              const std::string& query = {});
    template <ReplyRecord Reply>
    void CallMultipart(const EndpointRow& row, const std::string& url,
                       const APIHandlerNativeAndroid::FormFields& fields, ReplyHandler<Reply> handler);

    // The standard reply handling of one reply text; clock may be null (the
    // client is gone), then nothing is anchored.
    template <ReplyRecord Reply>
    static void HandleReply(APIHandler* clock, const EndpointRow& row, const std::string& text,
                            const ReplyHandler<Reply>& handler);

    void OnDestroy() override;

private:
    void Dispatch(const EndpointRow& row, const std::string& url, const std::string& body, const std::string& query,
                  APIHandlerNativeAndroid::ResponseData response);
    // False when a text time stamp does not parse.
    static bool Anchor(APIHandler* clock, const std::string& timestamp);
    static bool Anchor(APIHandler* clock, int64_t timestamp);
    static bool Anchor(APIHandler* clock, int32_t timestamp);
    static bool Anchor(APIHandler* clock, double timestamp);
    // Queues the alert the row and status call for; false when a 426 reply
    // has no update entry.
    static bool AlertFor(const EndpointRow& row, int32_t status, const std::string& message,
                         const std::string& text);
};

template <ReplyRecord Reply>
void APIHandler::HandleReply(APIHandler* clock, const EndpointRow& row, const std::string& text,
                             const ReplyHandler<Reply>& handler) {
    ReplyOutcome outcome = ReplyOutcome::Failed;
    Reply record{};
    try {
        if (text.empty()) {
            if (row.onEmpty == ReplyFallback::Drop) return;
        } else if (!platform::ReadJson(text, record)) {
            record = Reply{};
            if (row.onUnreadable == ReplyFallback::Drop) return;
        } else {
            bool anchored = true;
            if constexpr (HasTimestamp<Reply>) {
                if (row.clock == ClockRule::Anchor || (row.clock == ClockRule::AnchorOnSuccess && record.status == 200))
                    anchored = Anchor(clock, record.timestamp);
            }
            if (!anchored) {
                record = Reply{};
                if (row.onUnreadable == ReplyFallback::Drop) return;
            } else if (record.status == 200) {
                outcome = ReplyOutcome::Success;
            } else if (!AlertFor(row, static_cast<int32_t>(record.status), record.message, text)) {
                record = Reply{};
            } else {
                outcome = ReplyOutcome::Refused;
                if (row.refusal == RefusalPayload::Empty) {
                    Reply bare{};
                    bare.status = record.status;
                    bare.message = std::move(record.message);
                    record = std::move(bare);
                }
            }
        }
    } catch (...) {
        outcome = ReplyOutcome::Failed;
        record = Reply{};
    }
    if (!handler) return;
    try {
        handler(outcome, record);
    } catch (...) {
        engine::Debug::LogError(std::string("reply handler of ") + std::string(row.name) + " threw");
    }
}

template <ReplyRecord Reply>
void APIHandler::Call(const EndpointRow& row, const std::string& url, const std::string& body,
                      ReplyHandler<Reply> handler, const std::string& query) {
    engine::Ref<APIHandler> self(this);
    Dispatch(row, url, body, query, [self, row, handler = std::move(handler)](const std::string& text) {
        HandleReply<Reply>(self.Get(), row, text, handler);
    });
}

template <ReplyRecord Reply>
void APIHandler::CallMultipart(const EndpointRow& row, const std::string& url,
                               const APIHandlerNativeAndroid::FormFields& fields, ReplyHandler<Reply> handler) {
    Init();
    engine::Ref<APIHandler> self(this);
    HeaderMap headers;
    if (row.headers) headers = GetHeaders(*row.headers, platform::JsonEscape::CompactObject(fields));
    auto response = [self, row, handler = std::move(handler)](const std::string& text) {
        HandleReply<Reply>(self.Get(), row, text, handler);
    };
    if (row.method == RequestMethod::MultipartPut)
        nativeAPIHandler->MultipartPut(url, fields, {}, {}, {}, headers, std::move(response));
    else
        nativeAPIHandler->MultipartPost(url, fields, {}, {}, {}, headers, std::move(response));
}

}  // namespace API
