#pragma once

#include <string>
#include <string_view>

#include "model/AppConfig.h"
#include "model/RouteTable.h"
#include "net/APIHandler.h"
#include "net/ShellHooks.h"
#include "platform/text/Text.h"

// Shared by the endpoint families' sources.
namespace API::endpoints {

// The loaded configuration, or an empty one while it cannot be loaded (every
// URL is then empty and the request fails like an unreachable host).
const AppConfig& Config();

// A text argument as it goes into a URL. Every text is escaped, typed or not:
// ids and cursors come from replies, and an "&", "?" or "/" in one must not
// change the request.
inline std::string Arg(std::string_view text) { return platform::Text::PercentEncode(text); }

inline const EndpointRow& Row(Endpoint endpoint) { return EndpointRule(endpoint); }

// The status-alert form with the localized "Success" title, shown by the few
// endpoints that confirm a success.
inline void SuccessAlert(const std::string& message) {
    APIHandler::CreateAlert(ShellHooks::GetText("Success"), message, 200, {});
}

// The standard status alert, shown after an endpoint's own callback: a 426
// carries the reply text for its update link, and one without an update entry
// shows nothing.
inline void StatusAlert(int32_t status, const std::string& message, const std::string& text) {
    APIHandler::CreateAlert(ShellHooks::GetText("Warning"), message, status, status == 426 ? text : std::string());
}

// The status alert without the reply text (no update link for 426).
inline void WarningAlert(int32_t status, const std::string& message) {
    APIHandler::CreateAlert(ShellHooks::GetText("Warning"), message, status, {});
}

}  // namespace API::endpoints
