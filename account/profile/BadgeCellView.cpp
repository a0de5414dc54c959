/*
 * Draws one badge of an achievement: target, first reward, progress bar and state. The state
 * depends on the rule and on the badge before it, whose result the caller passes in.
 */
#include "account/profile/BadgeCellView.h"

#include <string>

#include "account/profile/AchievementController.h"
#include "app/root/DataHandler.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
ScoreType RewardType(const std::string& type) {
    if (type == "xp") return ScoreType::Xp;
    if (type == "pack") return ScoreType::Packs;
    return ScoreType::Coins;
}
}  // namespace

void BadgeCellView::FillProgressBar() {
    if (engine::Image* bar = progressBar.Get()) bar->fillAmount = AchievementProgress(currentCount, badgeData.count);
}

bool BadgeCellView::SetView(const AchievementSubCellData& rule, int32_t current, int32_t badgeIndex,
                            bool previousCompleted) {
    badgeData = rule;
    currentCount = current;
    index = badgeIndex;
    isPrevAcievementCompleted = previousCompleted;
    if (engine::Text* t = totalCountText.Get()) t->text = std::to_string(rule.count);
    FillProgressBar();
    // A missing reward, or one of zero or less, leaves the reward picture and text as they are in
    // the prefab.
    if (!rule.reward.empty() && rule.reward.front().value > 0) {
        const Reward& reward = rule.reward.front();
        std::shared_ptr<const engine::Sprite> picture;
        switch (RewardType(reward.type)) {
            case ScoreType::Xp: picture = xpSprite; break;
            case ScoreType::Packs: picture = packSprite; break;
            default: picture = coinsSprite; break;
        }
        if (engine::Image* image = rewardImage.Get()) {
            image->sprite = picture;
            image->GetObject()->SetActive(true);
        }
        if (engine::Text* t = rewardText.Get()) t->text = std::to_string(reward.value);
    }
    bool completed = isPrevAcievementCompleted;
    const bool done = rule.achieved || rule.can_claim;
    // Marks the badge being worked on: the first one, or the first unfinished one after a finished
    // one. With rules 0 and 1 done and 2 and 3 open, badge 2 is in progress and returns false, so
    // badge 3 stays plain.
    if (badgeIndex == 0 || (!done && isPrevAcievementCompleted)) {
        isInProgress = true;
        if (engine::Object* o = activeObject.Get()) o->SetActive(true);
        if (engine::Text* t = totalCountText.Get()) t->color = engine::Color::White();
        completed = false;
    }
    // Comes second because it must override the block above: a finished first badge has just been
    // marked as in progress. A claimable rule counts as finished here, even before the claim.
    if (done) {
        completed = true;
        if (engine::Image* bar = progressBar.Get()) bar->color = completedColor;
        if (engine::Object* o = activeObject.Get()) o->SetActive(true);
        if (engine::Object* o = tickObject.Get()) o->SetActive(true);
        if (engine::Text* t = totalCountText.Get()) t->color = engine::Color::White();
        isInProgress = false;
    } else if (isInProgress) {
        if (engine::Image* bar = progressBar.Get()) bar->color = progressColor;
    }
    return completed;
}

// A hidden cell comes back with an empty strip and builds it again.
void BadgeCellView::OnDisable() { engine::Destroy(GetObject()); }
