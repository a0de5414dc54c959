#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http/HttpResponse.h"

namespace API {

// The transport's alert for a request that could not reach the backend: one
// "NETWORK" alert at a time; every callback that waits while it is on show is
// answered once, with the button's flag, when it is closed.
class NetworkAlert {
public:
    static constexpr const char* kPath = "Prefabs/Alerts/NetworkAlertView";
    static constexpr const char* kTitle = "NETWORK";
    static constexpr const char* kButton = "OK";

    std::vector<std::function<void(bool)>> callbacks;

    // This engine run's alert.
    static NetworkAlert& Instance();

    void CreateAlert(platform::HttpError kind, std::function<void(bool)> callback);
    static std::string GetMessage(platform::HttpError kind);
    bool IsShowing() const { return showing_; }

private:
    void Answer(bool pressed);
    bool showing_ = false;
};

}  // namespace API
