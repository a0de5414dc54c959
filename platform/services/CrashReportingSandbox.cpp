#include "platform/services/CrashReportingSandbox.h"

#include "platform/Worker.h"

namespace platform {

void CrashReportingSandbox::Initialize(const std::map<std::string, std::string>& appOptions) {
    log_.Record("Initialize", {}, ToJsonObject(appOptions));
}

}  // namespace platform
