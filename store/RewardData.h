#pragma once

#include <string>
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

    // Shown while a claim is out, in the user's language.
    static std::string ClaimedText();

    void SetView(const DailyRewardsStatus& status);
    // One second off the counters; at zero the bonus is due.
    void CountDown();
    // The claim button: one claim until its answer comes.
    void RewardsTapAction();
    // A granted claim: the reward on the device, the pop-up and the next countdown.
    void OnClaimed(const DailyRewardsStatus& status);
    // A claim is out and not answered yet.
    bool IsClaiming() const { return claiming_; }

    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    void OnClaimFailed();
    void StartCountDown();
    void ShowTime();
    void SetTimerShown(bool shown);
    void SetClaimShown(bool shown);

    bool claiming_ = false;
};
