#include "platform/Device.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <ctime>
#include <map>

namespace platform {
namespace {
std::string LanguageFromLocale() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string code;
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (val && *val) {
            code = val;
            break;
        }
    }
    code = code.substr(0, 2);
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"de", "German"},  {"it", "Italian"},    {"fr", "French"},
        {"ru", "Russian"}, {"es", "Spanish"}, {"zh", "Chinese"},    {"pt", "Portuguese"},
        {"nl", "Dutch"},   {"ja", "Japanese"}, {"ko", "Korean"},    {"tr", "Turkish"},
        {"ar", "Arabic"},  {"pl", "Polish"},  {"sv", "Swedish"},    {"el", "Greek"},
    };
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

int LocalUtcOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

DeviceInfo DeviceInfo::Detect() {
    DeviceInfo d;
    utsname u{};
    if (uname(&u) == 0) {
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
        d.deviceModel = u.machine;
    }
    d.operatingSystemFamily = "Linux";
    d.appVersion = "1.0.0";
    d.systemLanguage = LanguageFromLocale();
    return d;
}

int DeviceInfo::UtcOffsetMinutes() const { return utcOffsetMinutes ? *utcOffsetMinutes : LocalUtcOffsetMinutes(); }

DeviceInfo& Device::Info() {
    static DeviceInfo info = DeviceInfo::Detect();
    return info;
}

void Device::Set(const DeviceInfo& info) { Info() = info; }
void Device::Reset() { Info() = DeviceInfo::Detect(); }

}  // namespace platform
