/*
 * Splits the seconds until a daily bonus into hours, minutes and seconds, and ticks such a clock
 * down by one.
 */
#include "model/store/RewardRecords.h"

RemainingHours DailyRewardsResponseData::RemainingTime(int32_t timestamp) {
    // Widened before subtracting, so distant times cannot overflow; 3725 seconds left become 1 h,
    // 2 m, 5 s.
    const int64_t seconds = static_cast<int64_t>(exp_at) - timestamp;
    RemainingHours left;
    left.h = static_cast<int32_t>(seconds / 3600);
    left.m = static_cast<int32_t>((seconds % 3600) / 60);
    left.s = static_cast<int32_t>(seconds % 60);
    remainingHours = left;
    return left;
}

bool CountDownOneSecond(int32_t& hours, int32_t& minutes, int32_t& seconds) {
    if (seconds > 0) {
        --seconds;
    } else if (minutes > 0) {
        --minutes;
        seconds = 59;
    } else if (hours > 0) {
        --hours;
        minutes = seconds = 59;
    } else {
        return false;
    }
    return true;
}
