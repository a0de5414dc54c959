/*
 * Fills the contest rewards popup in one of two ways: tier rows by rank for a contest and its
 * season, or rows for what a user won. Either way it switches the two main panels, appends one row
 * per record to the matching list, and touches the season panels and the popup's size only when
 * there is season data. Rows are added and not removed, so a second fill of the same popup would
 * append to the first. Closing destroys the popup's object.
 */
#include "contest/ContestRewardsHandler.h"

#include "contest/ContestFlow.h"
#include "contest/HelpView.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"

namespace {
HelpCellView* AddRow(const std::shared_ptr<const engine::Prefab>& prefab, engine::Object* parent) {
    engine::Object* row = prefab && parent ? engine::Instantiate(prefab, parent) : nullptr;
    return row ? row->GetComponent<HelpCellView>() : nullptr;
}

void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}
}  // namespace

void ContestRewardsHandler::SetData(const std::vector<RewardSetting>& contestTiers,
                                    const std::vector<RewardSetting>& seasonTiers) {
    Show(contestPanel, true);
    Show(userrewardPanel, false);
    for (size_t i = 0; i < contestTiers.size(); ++i)
        if (HelpCellView* row = AddRow(contestHelpCell, contestRows.Get()))
            row->SetContestRewards(contestTiers[i].rank_from, contestTiers[i].rank_to, std::to_string(contestTiers[i].reward),
                                   false, true);
    Show(noRewardsText, contestTiers.empty());
    // Without season tiers the method ends here, so the popup keeps the size and the season panels
    // it was laid out with.
    if (seasonTiers.empty()) return;
    ChangePopupSettings(false);
    Show(seasonRewardPanel, true);
    Show(seasonHeadingPanel, true);
    for (const RewardSetting& tier : seasonTiers)
        if (HelpCellView* row = AddRow(seasonHelpCell, seasonRows.Get()))
            row->SetContestRewards(tier.rank_from, tier.rank_to, std::to_string(tier.reward), false, true);
}

void ContestRewardsHandler::SetUserRewardsData(const std::vector<UserReward>& rewards,
                                               const std::optional<UserReward>& seasonReward) {
    Show(contestPanel, false);
    Show(userrewardPanel, true);
    for (const UserReward& reward : rewards)
        if (HelpCellView* row = AddRow(userContestHelpCell, userContestRows.Get()))
            row->SetUserRewards(reward.name, std::to_string(reward.rank), reward.reward, false, true);
    Show(noUserRewardsText, rewards.empty());
    // A user has at most one season reward, hence a single row below instead of a loop; without it
    // the layout stays untouched.
    if (!seasonReward) return;
    ChangePopupSettings(true);
    Show(userSeasonRewardPanel, true);
    Show(userSeasonHeadingPanel, true);
    if (HelpCellView* row = AddRow(userSeasonHelpCell, userSeasonRows.Get()))
        row->SetUserRewards(seasonReward->name, std::to_string(seasonReward->rank), seasonReward->reward, false, true);
}

// The close button moves with the panel's height: 1200 high puts it at y -650, 1014 high at y
// -555. The inner contest panel is sized for the tiers only, and the user layout leaves it as it
// is.
void ContestRewardsHandler::ChangePopupSettings(bool userRewards) {
    if (engine::RectTransform* close = closeButton.Get()) close->anchoredPosition = userRewards ? kUserClose : kTiersClose;
    if (engine::RectTransform* main = mainPanel.Get()) main->sizeDelta = userRewards ? kUserMain : kTiersMain;
    if (!userRewards)
        if (engine::RectTransform* contest = contestRewardPanel.Get()) contest->sizeDelta = kTiersContest;
}

void ContestRewardsHandler::CloseButtonAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    engine::Destroy(GetObject());
}
