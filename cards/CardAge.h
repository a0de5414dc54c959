#pragma once

#include <cstdint>
#include <optional>
#include <string>

// When a copy was acquired ("cDt", ISO 8601) and whether that makes it new.
class CardAge {
public:
    static constexpr int64_t kNewForSeconds = 24 * 3600;
    // Unix seconds of an ISO 8601 instant (a missing zone means UTC); none when unreadable.
    static std::optional<int64_t> ParseInstant(const std::string& text);
    // Acquired less than a day before now. Both sides are instants, so the
    // device's time zone plays no part.
    static bool IsNew(const std::string& cDt, int64_t nowUnixSeconds);
    static bool IsNew(const std::string& cDt);
    static int64_t NowUnixSeconds();
};
