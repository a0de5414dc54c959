#pragma once

#include <memory>
#include <optional>

#include "app/root/DataHandler.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// The coins-and-experience counter shown over a screen when a reward or a
// purchase changes the score: new totals, the level's experience bar, the
// "Launch" animation, then it tells its listeners and goes.
class ScoreUpdateHandler : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Common/XPAnimationPanel";

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> xpValueText;
    engine::Ref<engine::Image> xpFillAmount;
    engine::Event<> OnAnimationCompleted;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> reg_leftSeperator;
    engine::Ref<engine::Image> reg_rightSeperator;
    engine::Ref<engine::Image> vip_leftSeperator;
    engine::Ref<engine::Image> vip_rightSeperator;
    // The data holder; the root object's when not set before the counter wakes.
    std::shared_ptr<DataHandler> dataHandler;
    UserDetailsResponseModel userDetails;
    std::optional<LevelsDetail> nextLevelDetails;
    int currentXP_Value = 0;
    bool canDestroyAfterAnimation = true;

    void OnScoreUpdate(ScoreType kind, int value, bool canDestroy);
    void SetScore(ScoreType kind, int value);
    void UpdateXP(int value);
    void OnAnimationFinished();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine LaunchNextFrame();
    void TakeUserRecord();

    engine::ScopedSubscription scoreSub_;
};
