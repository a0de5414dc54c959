// The standard reply handling over any reply text: no crash, no hang, and an
// outcome that agrees with the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "engine/Object.h"
#include "net/APIHandler.h"
#include "model/BaseResponse.h"
#include "net/ShellHooks.h"
#include "model/account/TokenModel.h"

namespace {

// Built on the first input and kept for the whole run, so state the client holds carries over from
// one input to the next. The engine is set up before the client is looked for.
API::APIHandler* Client() {
    static API::APIHandler* client = [] {
        FuzzEngine();
        API::ShellHooks::Current().queueAlert = [](API::AlertRequest alert) {
            // Pressing the button must be safe whatever the reply held.
            if (alert.buttonTapped) alert.buttonTapped(true);
        };
        return API::APIHandler::FindOrCreate();
    }();
    return client;
}

// Runs one reply through HandleReply for a given record type and row, and traps when the outcome
// contradicts the status or the callback count.
template <class Reply>
void Handle(API::APIHandler* client, const API::EndpointRow& row, const std::string& text) {
    // The callback holds this local by reference, so it may only run before HandleReply returns.
    int calls = 0;
    API::APIHandler::HandleReply<Reply>(client, row, text, [&](API::ReplyOutcome outcome, const Reply& reply) {
        ++calls;
        // Success requires status 200 and Failed requires 0; other outcomes may carry whatever
        // status the text gave.
        if (outcome == API::ReplyOutcome::Success && reply.status != 200) __builtin_trap();
        if (outcome == API::ReplyOutcome::Failed && reply.status != 0) __builtin_trap();
    });
    if (calls > 1) __builtin_trap();
    // Silence is allowed only when the row drops empty or unreadable replies. If both fall back to
    // Fail, the callback must have run.
    if (calls == 0 && row.onEmpty == API::ReplyFallback::Fail && row.onUnreadable == API::ReplyFallback::Fail)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    API::APIHandler* client = Client();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The rows differ in clock, alert and fallback rules, so the same text takes different
    // branches.
    static constexpr API::EndpointRow kAnchor{.name = "Anchor", .clock = API::ClockRule::Anchor};
    static constexpr API::EndpointRow kOnSuccess{.name = "OnSuccess", .clock = API::ClockRule::AnchorOnSuccess,
                                                 .alert = API::AlertRule::Only401And426,
                                                 .refusal = API::RefusalPayload::Reply};
    static constexpr API::EndpointRow kDrop{.name = "Drop", .alert = API::AlertRule::None,
                                            .onEmpty = API::ReplyFallback::Drop,
                                            .onUnreadable = API::ReplyFallback::Drop};
    Handle<BaseResponse>(client, kAnchor, text);
    Handle<TimeStampResponseModel>(client, kOnSuccess, text);
    Handle<ForceUpdateResponse>(client, kAnchor, text);
    Handle<GeneralResponse>(client, kDrop, text);
    // Builds an alert from the raw text directly, whatever the replies above decided.
    API::APIHandler::CreateAlert("Warning", "m", 426, text);
    client->GetCurrentTimeStamp();
    (void)platform::FromJson<API::TokenModel>(text);
    return 0;
}
