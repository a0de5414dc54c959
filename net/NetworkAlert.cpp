#include "net/NetworkAlert.h"

#include <utility>

#include "engine/ui/PerEngine.h"
#include "net/ShellHooks.h"

namespace API {

NetworkAlert& NetworkAlert::Instance() { return engine::PerRunValue<NetworkAlert>(); }

std::string NetworkAlert::GetMessage(platform::HttpError kind) {
    if (kind == platform::HttpError::NameResolution || kind == platform::HttpError::ConnectFailed)
        return "CONNECTION ERROR HAS OCCURRED. PLEASE CHECK YOUR NETWORK CONNECTIVITY AND TRY AGAIN";
    return "Either you have lost network connectivity or our server is too busy at this moment.\n"
           "please retry after a while.";
}

void NetworkAlert::CreateAlert(platform::HttpError kind, std::function<void(bool)> callback) {
    if (callback) callbacks.push_back(std::move(callback));
    if (showing_) return;
    showing_ = true;
    AlertRequest alert;
    alert.path = kPath;
    alert.title = kTitle;
    alert.description = GetMessage(kind);
    alert.buttonTitles = {kButton};
    // The answer reaches this run's alert only; a later run has its own.
    alert.buttonTapped = [](bool pressed) { Instance().Answer(pressed); };
    ShellHooks::QueueAlert(std::move(alert));
}

void NetworkAlert::Answer(bool pressed) {
    showing_ = false;
    // Callbacks that come in while these are answered wait for the next alert.
    std::vector<std::function<void(bool)>> waiting = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : waiting) callback(pressed);
}

}  // namespace API
