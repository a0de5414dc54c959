#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/store/DailyRewardsStatus.h"

namespace engine {
class Text;
}

// The pop-up after a claimed daily bonus: the amount and a countdown to the next
// one. The card hunt's covers pop-up uses it too, to announce covers won.
class DailyBonusData : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/DailyBonus/DailyBonusPopUp";
    static constexpr const char* kCountDown = "CountDown";
    static constexpr double kSoundDelay = 0.5;

    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> CoinsText;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    // Run once the pop-up closes: the card hunt takes touches again through it.
    std::function<void()> onClosed;

    // The covers text of a card-hunt win; empty when nothing was won.
    static std::string CoversText(int32_t baseCovers, int32_t insertCovers);

    void SetData(const DailyRewardsStatus& status);
    void SetCoversInfo(int32_t baseCovers, int32_t insertCovers);
    void PopUpButtonAction();
    void CountDown();

    void Awake() override;
    void Start() override;

private:
    void ShowTime();
    bool closed_ = false;
};
