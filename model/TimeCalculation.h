#pragma once

#include <cstdint>

// A calendar date and time of day in the device's local time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const DateTime&) const = default;
    // From milliseconds since 1970-01-01 00:00 UTC, in local time.
    static DateTime FromUnixMilliseconds(int64_t ms);
    // Seconds from a reply; garbage beyond the years 1 to 9999 is clamped instead of overflowing,
    // a day inside them so that no time zone moves the date out.
    static DateTime FromUnixSeconds(int64_t seconds);
    static constexpr int64_t kMinUnixSeconds = -62135510400;  // 0001-01-02 00:00:00 UTC
    static constexpr int64_t kMaxUnixSeconds = 253402128000;  // 9999-12-30 00:00:00 UTC
};

// Unix-time conversions of the app.
class TimeCalculation {
public:
    static inline int64_t serverTimeStamp = 0;          // nothing assigns it but the setter
    static inline int64_t GameStartLocalTimeStamp = 0;  // taken when the game starts

    // Whole seconds of local now since 1970-01-01 00:00 taken as local time: Unix
    // time plus (the UTC offset now minus the one of 1 January 1970).
    static int64_t LocalTimeStamp();
    static int64_t ServerTimeStamp();
    static void SetServerTimeStamp(int64_t value) { serverTimeStamp = value; }
    static DateTime FromUnixTime(int64_t unixMilliseconds);
};
