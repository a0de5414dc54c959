#pragma once

#include <string>

#include "model/store/RewardRecords.h"

// The daily-bonus state the root object keeps and counts down.
struct DailyRewardsStatus {
    RemainingHours remainingTime;
    float TotalSeconds = 0;
    bool isClaimOn = true;
    std::string reward_type;
    int reward_value = 0;
};
