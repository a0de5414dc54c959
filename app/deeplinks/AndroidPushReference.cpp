/*
 * Writes push tokens, notifications and data messages to the debug log. Tokens and data arrive by
 * two routes, as named messages sent to this component and as events of the push service, and both
 * end in the same handlers. Notifications come by named message only.
 */
#include "app/deeplinks/AndroidPushReference.h"

#include <any>
#include <utility>

#include "engine/Log.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"

namespace {
constexpr size_t kTokenCharactersShown = 4;
}  // namespace

void AndroidPushReference::Awake() {
    using Callback = void (AndroidPushReference::*)(const std::string&);
    // The first entry spells out the pair type, from which the loop deduces the type of the other
    // two. The callback is copied into the lambda because the list is gone once the loop ends.
    for (const auto& entry : {std::pair<const char*, Callback>{kTokenRefreshed, &AndroidPushReference::OnTokenRefreshed},
                              {kNotificationReceived, &AndroidPushReference::OnNotificationReceived},
                              {kDataReceived, &AndroidPushReference::OnDataReceived}})
        RegisterMessage(entry.first, [this, callback = entry.second](const std::any& arg) {
            // The pointer form of any_cast yields null for another type, so a message whose
            // argument is not a std::string is ignored and does not throw.
            if (const auto* text = std::any_cast<std::string>(&arg)) (this->*callback)(*text);
        });
    platform::PushMessaging& push = platform::Services::Push();
    engine::Ref<AndroidPushReference> self(this);
    // Kept in a member, since the subscription is scoped and has to last as long as the component.
    token_ = push.tokenReceived.Add([self](const std::string& token) {
        if (self) self->OnTokenRefreshed(token);
    });
    data_ = push.messageReceived.Add([self](const platform::PushData& data) {
        if (!self) return;
        // The key and value pairs are packed into one JSON object, so both routes give
        // OnDataReceived a single string.
        platform::Json text = platform::Json::object();
        for (const auto& [key, value] : data) text[key] = value;
        self->OnDataReceived(platform::DumpJson(text));
    });
}

std::string AndroidPushReference::MaskedToken(const std::string& token) {
    // This test also guards the subtraction below, which would wrap around for a shorter token.
    // "abcd" becomes "****", while "abcdefghij" becomes the ellipsis and "ghij".
    if (token.size() <= kTokenCharactersShown) return std::string(token.size(), '*');
    return "\u2026" + token.substr(token.size() - kTokenCharactersShown);
}

void AndroidPushReference::OnTokenRefreshed(const std::string& token) {
    engine::Debug::Log("push token refreshed: " + MaskedToken(token));
}

void AndroidPushReference::OnNotificationReceived(const std::string& notification) {
    engine::Debug::Log("push notification received: " + notification);
}

void AndroidPushReference::OnDataReceived(const std::string& data) {
    engine::Debug::Log("push data received: " + data);
}
