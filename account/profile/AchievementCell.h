#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "model/account/AccountRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class BadgeScrollView;

// One achievement: title, picture, the strip of badges and the claim button.
// The entry is the controller's own, so a claim here is what every view sees.
class AchievementCell : public TableViewCell {
public:
    static constexpr const char* kBadgePrefab = "Prefabs/Views/AchievementBadge";
    static constexpr const char* kThumbnailFolder = "Images/Achievements/";

    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::RectTransform> titleBG, xpAnimationPosition;
    engine::Ref<engine::Button> claimButton;
    std::string badgeObject = kBadgePrefab;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<BadgeScrollView> horizontalScroll;
    engine::Ref<engine::Object> loadingAnimator;
    std::shared_ptr<AchievementCellData> dataModel;
    int32_t index = 0, tempIndex = 0;
    std::vector<int32_t> badgeInfo;  // indices of the rules not yet claimed
    bool isReadyToClaim = false;
    bool claimInFlight = false;

    void OnLoad(std::shared_ptr<AchievementCellData> entry, engine::ScrollRect* outerScroll);
    void SetView();
    void OnClaimAction();
    void ClaimAPIAction(int32_t ruleIndex);

private:
    bool badgeInfoMade_ = false;
};
