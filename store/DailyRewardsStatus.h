#pragma once

#include <string>

#include "store/RewardRecords.h"

// The daily-bonus state the root object keeps and counts down.
struct DailyRewardsStatus {
    RemainingHours remainingTime;
    float TotalSeconds = 0;
    bool isClaimOn = true;
    std::string reward_type;
    int reward_value = 0;
};
