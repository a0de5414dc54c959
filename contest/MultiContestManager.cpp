/*
 * Runs a three-tab screen whose tab views take turns on show and give way to panels opened above
 * them. MoveSelection does the switch: it checks that the tab's toggle is on, hides the view kept
 * in previousSelectedTabView, shows the new one and reports the page to analytics. Start hands the
 * shared top bar callbacks that read the open panel through contestManager, and OnDestroy takes
 * them back. The subview hooks hide and restore the current view around a panel and drop the
 * contestManager handle afterwards.
 */
#include "contest/MultiContestManager.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "contest/MultiContestCell.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "model/contest/ContestsConst.h"
#include "platform/PlayerPrefs.h"

namespace {
constexpr const char* kPages[] = {"CONTEST_ALL", "CONTEST_MINE", "CONTEST_HELP"};
constexpr const char* kTags[] = {"ContestAll", "ContestMine", "ContestHelp"};
}  // namespace

// A tab outside 0 to 2 gives an empty string, so the result is never null.
const char* MultiContestManager::PageName(int tab) { return tab >= 0 && tab < kTabCount ? kPages[tab] : ""; }
const char* MultiContestManager::ActivityTag(int tab) { return tab >= 0 && tab < kTabCount ? kTags[tab] : ""; }

void MultiContestManager::OnEnable() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
    // The tab view that shows from the prefab is the one on show.
    if (!previousSelectedTabView)
        for (const auto& view : tabViews)
            if (view && view->ActiveSelf()) previousSelectedTabView = view;
    SelectTab(0);
    // MyTeamController reads both keys when it is enabled, so the ids of a contest opened earlier
    // must not linger here.
    platform::PlayerPrefs::SetString(ContestsConst::contest_id, "");
    platform::PlayerPrefs::SetString(ContestsConst::season_id, "");
    AnalyticsManager::FirePage(kPages[0]);
    AnalyticsManager::FireActivity(kTags[0]);
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "MultiContest"}});
}

void MultiContestManager::Start() {
    VeltraBase::Start();
    // The callbacks outlive this call, so those that need the hub hold a handle and test it on
    // each use.
    engine::Ref<MultiContestManager> self(this);
    ShellRoot::TopBar& bar = ShellRoot::Current().topBar;
    bar.contest = [self]() -> std::optional<ShellRoot::ContestState> {
        ContestManager* panel = self ? self->contestManager.Get() : nullptr;
        // No open panel gives nullopt, which the caller can tell apart from a state whose flags
        // are false.
        if (!panel) return std::nullopt;
        return ShellRoot::ContestState{panel->isFreeContest, panel->isContestJoined, panel->seasonId};
    };
    bar.leaderBoardScrollActive = [self] {
        ContestManager* panel = self ? self->contestManager.Get() : nullptr;
        return panel && panel->LeaderBoardScrollActive();
    };
    bar.showMainLeaderBoard = [self] {
        if (ContestManager* panel = self ? self->contestManager.Get() : nullptr) panel->ShowMainLeaderBoard();
    };
    bar.isTeamUpdated = [] {
        SharedRoot* root = RootAccess::Root();
        return root && root->isTeamUpdated;
    };
    bar.unReserveContest = [](const std::string& seasonId) { MultiContestCell::Release(seasonId); };
    if (SceneHandler* handler = ShellRoot::GetSceneHandler()) handler->OnSceneLoaded();
    SelectTab(currentTab);
}

void MultiContestManager::OnDestroy() {
    ShellRoot::TopBar& bar = ShellRoot::Current().topBar;
    bar.contest = nullptr;
    bar.leaderBoardScrollActive = nullptr;
    bar.showMainLeaderBoard = nullptr;
    bar.isTeamUpdated = nullptr;
    bar.unReserveContest = nullptr;
    VeltraBase::OnDestroy();
}

// Only turns the toggle on; currentTab and the views change in MoveSelection. A bad index, an
// unset toggle or one already on changes nothing.
void MultiContestManager::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    engine::Toggle* toggle = tabs[static_cast<size_t>(index)].Get();
    if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void MultiContestManager::OnToggleAction(engine::Object* view) {
    if (engine::Object* shown = previousSelectedTabView.Get(); shown && shown != view) shown->SetActive(false);
    previousSelectedTabView = view;
}

void MultiContestManager::SetEvents() {
    AnalyticsManager::FirePage(PageName(currentTab));
    AnalyticsManager::FireActivity(ActivityTag(currentTab));
}

void MultiContestManager::MoveSelection(int index) {
    // Tabs and views are paired by index, so the index must fit both arrays.
    if (index < 0 || index >= static_cast<int>(tabs.size()) || index >= static_cast<int>(tabViews.size())) return;
    engine::Object* view = tabViews[static_cast<size_t>(index)].Get();
    contestflow::PlaySound(ESoundEffect::generic_tab_2);
    engine::Toggle* toggle = tabs[static_cast<size_t>(index)].Get();
    if (!toggle || !toggle->IsOn() || !view || view->ActiveSelf()) return;
    // Set before the subviews are dismissed, because OnDismissedSubviews selects by currentTab.
    currentTab = index;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->GetSubViewCount() > 0) {
        if (previousSelectedTabView.Get() == view) return SetEvents();
        ui->DismissAllSubviews();
    }
    OnToggleAction(view);
    view->SetActive(true);
    if (engine::RectTransform* marker = tabSelectionTrans.Get())
        engine::Tweens::AnchorPosX(marker, engine::RectTransform::Ensure(toggle->GetObject())->anchoredPosition.x,
                                   kMarkerSeconds);
    SetEvents();
}

void MultiContestManager::OnAddSubView() {
    if (engine::Object* first = firstChild.Get()) first->SetActive(false);
    if (engine::Object* shown = previousSelectedTabView.Get()) shown->SetActive(false);
}

void MultiContestManager::OnRemoveLastSubView() {
    contestManager = engine::Ref<ContestManager>();
    if (engine::Object* first = firstChild.Get()) first->SetActive(true);
    if (engine::Object* shown = previousSelectedTabView.Get()) shown->SetActive(true);
}

void MultiContestManager::OnDismissedSubviews(const std::any& data) {
    contestManager = engine::Ref<ContestManager>();
    if (engine::Object* first = firstChild.Get()) first->SetActive(true);
    // A value of whatever type in data sends the hub back to the first tab.
    if (data.has_value()) return SelectTab(0);
    // MoveSelection returns early for a view that is active, so the current one is hidden first
    // and then goes through the full switch.
    if (engine::Object* shown = previousSelectedTabView.Get()) shown->SetActive(false);
    MoveSelection(currentTab);
}
