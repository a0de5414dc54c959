#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

// The pop-up after a level is completed, with the completed level's points split in three.
class LevelUpView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelNo, XP1, XP2, XP3;

    void Start() override;
    void OnOkayAction();
};

struct LevelUpSplit {
    int32_t xp1 = 0, xp2 = 0, xp3 = 0;
};
// h = pts / 2; the three figures are h / 4, 3h / 4 and h, truncated.
LevelUpSplit LevelUpSplitOf(int32_t pts);
