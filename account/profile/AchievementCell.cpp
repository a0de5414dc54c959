/*
 * Shows one achievement with its strip of badges and carries a claim from the tap through to the
 * local score. Loading a cell stores the shared entry and builds the view, which also collects the
 * indices of the rules not yet achieved. A tap picks the first claimable index from that list and
 * asks the backend; score, flags and list change only after a positive reply. The button then
 * stays on if the next rule in the list can be claimed as well.
 */
#include "account/profile/AchievementCell.h"

#include <algorithm>
#include <string>

#include "account/profile/AchievementController.h"
#include "account/profile/BadgeCellView.h"
#include "account/profile/BadgeScrollView.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ScoreUpdateHandler.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace {
// Any type other than "xp" or "pack" counts as coins, an empty one included.
ScoreType RewardKind(const std::string& type) {
    if (type == "xp") return ScoreType::Xp;
    if (type == "pack") return ScoreType::Packs;
    return ScoreType::Coins;
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}
}  // namespace

void AchievementCell::OnLoad(std::shared_ptr<AchievementCellData> entry, engine::ScrollRect* outerScroll) {
    dataModel = std::move(entry);
    // The strip passes vertical drags on to this outer list, so it has to be set before the user
    // can drag. With null, as for a cell shown on its own, those drags go nowhere.
    if (BadgeScrollView* strip = horizontalScroll.Get()) strip->verticalScroll = outerScroll;
    SetView();
}

void AchievementCell::SetView() {
    if (!dataModel) return;
    const AchievementCellData& data = *dataModel;
    if (engine::Text* t = title.Get()) {
        t->text = platform::Text::ToUpper(data.name);
        // Measured after the text is set, because the width depends on it. A title 300 wide gives
        // a background of 300 / 2 + 120 = 270.
        if (engine::RectTransform* bg = titleBG.Get()) bg->sizeDelta.x = t->PreferredWidth() / 2 + 120;
    }
    if (!data.activity_key.empty())
        if (engine::Image* image = thumbnail.Get())
            if (auto sprite = engine::Resources::Get().Load<engine::Sprite>(kThumbnailFolder + data.activity_key))
                image->sprite = sprite;
    SetInteractable(claimButton, false);
    // The indices are collected on the first run with an entry. A second run would otherwise add
    // each one again, and bring back none that a claim has removed.
    const bool makeInfo = !badgeInfoMade_;
    badgeInfoMade_ = true;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(badgeObject) : nullptr;
    // Each badge's result is the next one's input, so the badges must be set up in rule order.
    bool previousCompleted = false;
    for (size_t i = 0; i < data.rules.size(); ++i) {
        const AchievementSubCellData& rule = data.rules[i];
        const int32_t at = static_cast<int32_t>(i);
        if (prefab && content) {
            engine::Object* made = engine::Instantiate(*prefab, content->GetObject());
            if (auto* badge = made ? made->GetComponent<BadgeCellView>() : nullptr)
                previousCompleted = badge->SetView(rule, data.current_count, at, previousCompleted);
        }
        if (rule.can_claim) {
            SetInteractable(claimButton, true);
            // Keeps the first claimable rule: with rules 1 and 2 both claimable, tempIndex stays
            // 1.
            if (!isReadyToClaim) {
                tempIndex = at;
                isReadyToClaim = true;
            }
        }
        if (makeInfo && !rule.achieved) badgeInfo.push_back(at);
    }
}

void AchievementCell::OnClaimAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::achievementClaim);
    // One claim at a time: a second tap while the first is out would claim twice.
    if (claimInFlight || !dataModel) return;
    // Takes the lowest claimable index, as the list was filled in rule order. The range check
    // comes first because the indices are plain numbers kept apart from the rules they point to.
    auto claimable = std::find_if(badgeInfo.begin(), badgeInfo.end(), [this](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < dataModel->rules.size() && dataModel->rules[static_cast<size_t>(i)].can_claim;
    });
    if (claimable == badgeInfo.end()) return;
    const int32_t ruleIndex = *claimable;
    claimInFlight = true;
    if (engine::Object* o = loadingAnimator.Get()) o->SetActive(true);
    // The reply can arrive after the cell is destroyed, so the callback goes through a handle and
    // does nothing when the cell is gone.
    engine::Ref<AchievementCell> self(this);
    API::APIHandler::FindOrCreate()->UpdateAchivementClaimDetails(
        dataModel->rules[static_cast<size_t>(ruleIndex)].count, dataModel->activity_key, [self, ruleIndex](bool ok) {
            AchievementCell* cell = self.Get();
            if (!cell) return;
            // Cleared on failure too, so that the user can tap again; the rule is still claimable
            // then.
            cell->claimInFlight = false;
            if (engine::Object* o = cell->loadingAnimator.Get()) o->SetActive(false);
            if (ok) cell->ClaimAPIAction(ruleIndex);
        });
}

void AchievementCell::ClaimAPIAction(int32_t ruleIndex) {
    if (!dataModel || ruleIndex < 0 || static_cast<size_t>(ruleIndex) >= dataModel->rules.size()) return;
    AchievementSubCellData& rule = dataModel->rules[static_cast<size_t>(ruleIndex)];
    AnalyticsManager::FireAnalyticsEvent("Claim", {{"achivementType", dataModel->name}});
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    DataHandler* data = user.get();
    if (data) {
        engine::Vector2 at = xpAnimationPosition ? xpAnimationPosition->anchoredPosition : engine::Vector2{};
        data->StartHudAnimation(at.x, at.y);
        // Only the first reward is credited, and a rule without rewards still adds one to the
        // achievements score.
        if (!rule.reward.empty()) data->AddLocalUserScore(RewardKind(rule.reward.front().type), rule.reward.front().value, true);
        data->AddLocalUserScore(ScoreType::Achievements, 1, true);
    }
    badgeInfo.erase(std::remove(badgeInfo.begin(), badgeInfo.end(), ruleIndex), badgeInfo.end());
    // The entry is the controller's, so the claimed rule is marked there too.
    rule.can_claim = false;
    rule.achieved = true;
    const std::string key = dataModel->activity_key;
    // Raised after the flags are set, so that a listener reading the shared entry finds the rule
    // already claimed.
    if (auto controller = AchievementController::Current()) controller->cellTapAction.Raise(key, ruleIndex);
    // Looks at the first index left. With rules 0 and 1 claimable and 2 not, claiming 0 leaves {1,
    // 2} and the button on; claiming 1 leaves {2} and turns it off.
    const bool more = !badgeInfo.empty() && dataModel->rules[static_cast<size_t>(badgeInfo.front())].can_claim;
    if (more) {
        ++index;
        tempIndex = badgeInfo.front();
    }
    SetInteractable(claimButton, more);
}
