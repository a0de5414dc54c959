/*
 * Translates backend words and millisecond times into the enums and local times that contest code
 * works with.
 */
#include "model/contest/ContestsConst.h"

#include <cmath>

// Matching is exact and case-sensitive, so "free" gives nullopt.
std::optional<ENTRYMODE> ParseEntryMode(std::string_view word) {
    if (word == "FREE") return ENTRYMODE::FREE;
    if (word == "COINS") return ENTRYMODE::COINS;
    if (word == "INAPP") return ENTRYMODE::INAPP;
    if (word == "COINS_OR_INAPP") return ENTRYMODE::COINS_OR_INAPP;
    return std::nullopt;
}

GameStatusGroup GroupOfGameStatus(std::string_view s) {
    using C = ContestsConst;
    if (s == C::scheduled || s == C::notStarted || s == C::delayed || s == C::timetbd || s == C::flexschedule ||
        s == C::postponed)
        return GameStatusGroup::NotStarted;
    if (s == C::inprogress || s == C::halftime) return GameStatusGroup::Live;
    if (s == C::complete || s == C::closed || s == C::cancelled) return GameStatusGroup::Final;
    return GameStatusGroup::Other;
}

// For example, 1500 ms is 1.5 s and gives 2, while 2500 ms is 2.5 s and also gives 2.
int64_t ContestSeconds(double milliseconds) {
    const double seconds = milliseconds / 1000.0;
    // NaN and infinity become 0, the epoch itself.
    if (!std::isfinite(seconds)) return 0;
    // nearbyint rounds ties to even in the default rounding mode.
    const double clamped = std::fmax(std::fmin(std::nearbyint(seconds), static_cast<double>(DateTime::kMaxUnixSeconds)),
                                     static_cast<double>(DateTime::kMinUnixSeconds));
    // The clamp must come before this cast, because converting a double outside the int64_t range
    // is undefined.
    return static_cast<int64_t>(clamped);
}

DateTime ContestLocalTime(double milliseconds) { return DateTime::FromUnixSeconds(ContestSeconds(milliseconds)); }
