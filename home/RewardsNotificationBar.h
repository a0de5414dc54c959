#pragma once

#include "app/root/DataHandler.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Text;
}  // namespace engine

// A bar that remembers the latest coins, experience, level, packs and trades,
// slides in, writes them when its show animation ends and slides out 1 s later.
class RewardsNotificationBar : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr float kHideDelay = 1.0f;

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> xpValueText;
    engine::Ref<engine::Text> packsText;
    engine::Ref<engine::Text> tradesValueText;
    engine::Ref<engine::Text> levelValueText;
    engine::Ref<engine::Animator> animator;
    int coins = 0;
    int xp = 0;
    int packs = 0;
    int trades = 0;
    int level = 0;

    void OnScoreUpdate(ScoreType kind, int value);
    void SetScore(ScoreType kind, int value);
    void UpdateScore(ScoreType kind, int value);
    void OnShowAnimationFinished();

    void Awake() override;

private:
    engine::Routine HideLater();
};
