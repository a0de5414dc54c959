#pragma once

#include <map>
#include <string>

namespace platform {

// The cloud crash-reporting service.
class CrashReporting {
public:
    virtual ~CrashReporting() = default;
    virtual void Initialize(const std::map<std::string, std::string>& appOptions) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void RecordError(const std::string& error) = 0;
};

}  // namespace platform
