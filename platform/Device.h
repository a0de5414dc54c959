#pragma once

#include <optional>
#include <string>

namespace platform {

// What the app can ask about the device. Values are settable so tests and
// command-line flags can play any device.
struct DeviceInfo {
    std::string operatingSystem;        // e.g. "Android OS 13 / API-33"
    std::string operatingSystemFamily;  // e.g. "Linux"
    std::string deviceModel;
    std::string appVersion;
    std::string packageName = "com.qorv.app";
    std::string systemLanguage;  // English name of the language, e.g. "English", "German"
    int apiLevel = 0;            // Android API level; 0 where there is none
    // Local time minus UTC; unset: the machine's zone at the moment it is asked
    // (it changes with daylight saving time and travel).
    std::optional<int> utcOffsetMinutes;
    std::string numberDecimalSeparator = ".";

    // The offset in minutes now.
    int UtcOffsetMinutes() const;

    // The machine's own values (OS release, locale).
    static DeviceInfo Detect();
};

class Device {
public:
    static DeviceInfo& Info();
    static void Set(const DeviceInfo& info);
    static void Reset();  // back to the detected values
};

}  // namespace platform
