#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "model/store/RewardRecords.h"

// The VIP timer on the root object: counts the remaining VIP time down once a
// second and switches the app between the regular and the VIP look.
class VIPManager : public engine::Behaviour {
public:
    bool isUserVIPEnabled = false;
    int32_t seconds = 0;
    int32_t minutes = 0;
    int32_t hours = 0;
    int32_t days = 0;
    // (hours, minutes, seconds, days) on every tick.
    engine::Event<int32_t, int32_t, int32_t, int32_t> OnVIPUpdate;
    // One slot: the screen on show sets it while it is enabled.
    std::function<void()> buttonVIPUpdate;

    // The remaining time from a status record at server time now; zeros once it has passed.
    static RemainingTime GetRemainingTime(UserVIPResponseData& data, int32_t now);

    void CheckUserVIP();
    // Adds unit by unit without carry.
    void StartVIPTime(int32_t h, int32_t m, int32_t s, int32_t d, bool isPlayAniamtion);
    void UpdateVIPUI(bool animate);
    void StopVIP();
    // Signing out: the countdown stops and the counters go to zero, so nothing
    // carries over to the next user; the look and the screen's callback are left alone.
    void ClearForLogout();
    void CountDown();
    void OnDestroy() override;

private:
    static constexpr const char* kCountDown = "CountDown";
};
