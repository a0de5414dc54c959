#pragma once

#include <string>

#include "platform/services/CallLog.h"
#include "platform/services/CrashReporting.h"

namespace platform {

// Records every call.
class CrashReportingSandbox : public CrashReporting {
public:
    const CallLog& Log() const { return log_; }

    void Initialize(const std::map<std::string, std::string>& appOptions) override;
    void SetUserId(const std::string& userId) override { log_.Record("SetUserId", {userId}); }
    void Log(const std::string& message) override { log_.Record("Log", {message}); }
    void RecordError(const std::string& error) override { log_.Record("RecordError", {error}); }

private:
    CallLog log_;
};

}  // namespace platform
