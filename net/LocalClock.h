#pragma once

#include <functional>

namespace API {

// The device's wall clock read in local time: seconds, with fraction, since
// 1970-01-01 00:00 counted as local time. A change of the device's date, time
// or time zone moves it. Settable so tests can move the clock.
class LocalClock {
public:
    // The start of the year 1 on this scale: the zero date.
    static constexpr double kZeroDate = -62135596800.0;

    static double Now();
    static void SetSource(std::function<double()> source);
    static void Reset();
};

}  // namespace API
