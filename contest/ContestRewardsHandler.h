#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/contest/ContestRecords.h"

namespace engine {
class Object;
class RectTransform;
struct Prefab;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// The rewards popup of a contest: its reward tiers by rank (per week or
// contest, and over a season), or what the user won.
class ContestRewardsHandler : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kUserClose{0, -555}, kTiersClose{0, -650};
    static constexpr engine::Vector2 kUserMain{1136, 1014}, kTiersMain{1136, 1200}, kTiersContest{1136, 480};

    engine::Ref<engine::Object> contestPanel, seasonRewardPanel, seasonHeadingPanel, noRewardsText;
    engine::Ref<engine::Object> contestRows, seasonRows;  // where the tier rows go
    engine::Ref<engine::Object> userrewardPanel, userSeasonRewardPanel, userSeasonHeadingPanel, noUserRewardsText;
    engine::Ref<engine::Object> userContestRows, userSeasonRows;
    engine::Ref<engine::RectTransform> mainPanel, contestRewardPanel, closeButton;
    // Row templates (help rows).
    std::shared_ptr<const engine::Prefab> contestHelpCell, seasonHelpCell, userContestHelpCell, userSeasonHelpCell;

    static const layout::DeclaredParts& Parts();

    void SetData(const std::vector<RewardSetting>& contestTiers, const std::vector<RewardSetting>& seasonTiers);
    void SetUserRewardsData(const std::vector<UserReward>& rewards, const std::optional<UserReward>& seasonReward);
    void ChangePopupSettings(bool userRewards);
    void CloseButtonAction();
};
