#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/store/DailyRewardsStatus.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The home screen's daily-bonus panel: the claim button while the bonus is
// due, otherwise a countdown to the next one.
class RewardData : public engine::Behaviour {
public:
    static constexpr const char* kCountDown = "CountDown";

    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> availableText;
    engine::Ref<engine::Button> claimButton;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    DailyRewardsStatus calculation;

    void SetView(const DailyRewardsStatus& status);
    // One second off the counters; at zero the bonus is due.
    void CountDown();

private:
    void ShowTime();
    void SetTimerShown(bool shown);
    void SetClaimShown(bool shown);
};
