/*
 * Turns Unix times into local calendar dates and derives the local and server stamps. Date
 * conversions all end in FromUnixMilliseconds, while the stamps work from the zone offset at a
 * given instant. ServerTimeStamp also reads two shared static values, which must be set before its
 * result means anything.
 */
#include "model/TimeCalculation.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
// Seconds east of UTC at that instant, daylight saving included; UTC+5:30 gives 19800.
long UtcOffsetAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}
}  // namespace

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
    int64_t secs = ms / 1000;
    int64_t rem = ms % 1000;
    // Division truncates toward zero, so -1 ms gives second 0 and remainder -1; this makes it
    // second -1 and 999 ms.
    if (rem < 0) {
        rem += 1000;
        secs -= 1;
    }
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    d.millisecond = static_cast<int>(rem);
    return d;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The clamp has to come before the multiplication, which could otherwise overflow.
    return FromUnixMilliseconds(std::clamp(seconds, kMinUnixSeconds, kMaxUnixSeconds) * 1000);
}

int64_t TimeCalculation::LocalTimeStamp() {
    using namespace std::chrono;
    int64_t unixNow = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    return unixNow + (UtcOffsetAt(static_cast<std::time_t>(unixNow)) - UtcOffsetAt(0));
}

// Advances the server's stamp by the local seconds elapsed since the game started, then takes off
// the fixed offset.
int64_t TimeCalculation::ServerTimeStamp() {
    // The fixed ten hours are part of the stamp's historical definition.
    return serverTimeStamp + LocalTimeStamp() - GameStartLocalTimeStamp - 36000;
}

DateTime TimeCalculation::FromUnixTime(int64_t unixMilliseconds) { return DateTime::FromUnixMilliseconds(unixMilliseconds); }
