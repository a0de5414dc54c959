#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/account/AccountRecords.h"

namespace engine {
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine

// One badge of an achievement's strip: target, reward and a progress bar.
class BadgeCellView : public engine::Behaviour {
public:
    engine::Ref<engine::Object> activeObject, tickObject;
    engine::Ref<engine::Text> totalCountText, rewardText;
    engine::Ref<engine::Image> rewardImage, progressBar;
    std::shared_ptr<const engine::Sprite> coinsSprite, xpSprite, packSprite;
    bool isInProgress = false;
    AchievementSubCellData badgeData;
    engine::Color progressColor{203 / 255.0f, 150 / 255.0f, 6 / 255.0f, 1};
    engine::Color completedColor{0, 1, 0, 1};
    int32_t currentCount = 0;
    int32_t index = 0;
    bool isPrevAcievementCompleted = false;

    // Shows the rule; returns whether it counts as completed, for the next badge.
    bool SetView(const AchievementSubCellData& rule, int32_t current, int32_t badgeIndex, bool previousCompleted);
    void FillProgressBar();
    void OnDisable() override;
};
