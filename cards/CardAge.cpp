/*
 * Turns the ISO 8601 text of a card's acquisition into Unix seconds and tells whether it is less
 * than a day old. ParseInstant reads the fields with Digits, checks their ranges and counts the
 * days with DaysFromCivil; IsNew compares the result with the given or current time.
 */
#include "cards/CardAge.h"

#include <chrono>

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end and needs no special case.
    // 1970-01-01 becomes month 10 of 1969: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool Digits(const std::string& s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

std::optional<int64_t> CardAge::ParseInstant(const std::string& s) {
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    size_t at = 10;
    if (at < s.size() && (s[at] == 'T' || s[at] == ' ')) {
        if (!Digits(s, at + 1, 2, h) || at + 3 >= s.size() || s[at + 3] != ':' || !Digits(s, at + 4, 2, mi))
            return std::nullopt;
        at += 6;
        if (at < s.size() && s[at] == ':') {
            if (!Digits(s, at + 1, 2, se)) return std::nullopt;
            at += 3;
        }
        if (at < s.size() && s[at] == '.') {
            ++at;
            while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        }
    }
    int offsetSeconds = 0;
    if (at < s.size()) {
        if (s[at] == 'Z' && at + 1 == s.size()) {
            ++at;
        } else if ((s[at] == '+' || s[at] == '-') && s.size() >= at + 3) {
            int oh = 0, om = 0;
            if (!Digits(s, at + 1, 2, oh)) return std::nullopt;
            // The forms +02, +0200 and +02:00 are all read; further text after them makes the
            // whole instant unreadable.
            size_t m = at + 3;
            if (m < s.size() && s[m] == ':') ++m;
            if (m < s.size() && !Digits(s, m, 2, om)) return std::nullopt;
            if (m < s.size()) m += 2;
            if (m != s.size()) return std::nullopt;
            // An offset east of UTC is positive and is subtracted below: 1970-01-01T02:00+02:00
            // gives 7200 - 7200 = 0.
            offsetSeconds = (s[at] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
            at = m;
        } else {
            return std::nullopt;
        }
    }
    // Second 60 lets a leap second through; it counts the same as second 0 of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + se -
           offsetSeconds;
}

bool CardAge::IsNew(const std::string& cDt, int64_t now) {
    if (cDt.empty()) return false;
    auto at = ParseInstant(cDt);
    // An age of exactly 86400 seconds is no longer new, an unreadable time is not new either, and
    // a time ahead of now counts as new.
    return at && now - *at < kNewForSeconds;
}

bool CardAge::IsNew(const std::string& cDt) { return IsNew(cDt, NowUnixSeconds()); }

int64_t CardAge::NowUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
