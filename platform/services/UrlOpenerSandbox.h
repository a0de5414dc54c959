#pragma once

#include <string>
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/UrlOpener.h"

namespace platform {

// Records every URL it is asked to open. Only http and https URLs are accepted;
// with launching on (the desktop build) they open in the desktop's browser,
// without a shell in between.
class UrlOpenerSandbox : public UrlOpener {
public:
    void SetLaunchExternally(bool launch) { launch_ = launch; }
    const std::vector<std::string>& Opened() const { return opened_; }
    const CallLog& Log() const { return log_; }

    static bool IsWebUrl(const std::string& url);

    bool OpenUrl(const std::string& url) override;

private:
    bool launch_ = false;
    std::vector<std::string> opened_;
    CallLog log_;
};

}  // namespace platform
