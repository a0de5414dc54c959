#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class Text;
}
class VIPManager;

// A VIP banner's timer text: the root object's VIP time, in years, days or a clock.
class VIPBannerTimerView : public engine::Behaviour {
public:
    // The text it writes; its own object's text when unset.
    engine::Ref<engine::Text> timerText;

    // "2 Y" from 730 days on, "{days} D" from one day on, else "hh:mm:ss".
    static std::string Format(int32_t hours, int32_t minutes, int32_t seconds, int32_t days);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int32_t hours, int32_t minutes, int32_t seconds, int32_t days);

    engine::Ref<VIPManager> vipManager_;
    engine::ScopedSubscription tick_;
};

// The VIP timer at the bottom of the reward panel: blank until the next tick,
// then the tick's hours, minutes and seconds, with its caption shown beside it.
class RewardBottomVIPTimer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timerText;
    // What says what the time is ("VIP ENDS IN"); shown while the timer shows a time.
    engine::Ref<engine::Object> caption;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription tick_;
};

// "hh:mm:ss", each part at least two digits.
std::string VIPClockText(int32_t hours, int32_t minutes, int32_t seconds);
