#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

// Shown on the top canvas after a purchase granted VIP time.
class VIPPopUp : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/DailyBonus/VIPPopUp";

    void OnCloseButtonAction();
};

// A VIP notice whose resource fills its two texts.
class VipAlertView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Text> DescritionText;

    void OnTapAction();
    void OnStoreButtonAction();

private:
    void Close();
};
