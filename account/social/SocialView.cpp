/*
 * Runs the social screen: it opens the tab that the scene data asks for, follows tab changes and
 * hides its base while a sub view is open. A toggle reports to the tab bar, and the bar's
 * tabAction leads to SelectTab, which records currentTab, shows or hides the total and moves the
 * marker. Loading users is left to the four lists.
 */
#include "account/social/SocialView.h"

#include "account/social/SocialUserTableView.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/screens/DataTable.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/TabBarAnimationHandler.h"

namespace {
// Indexed by tab number, so the order must stay that of SocialTab.
constexpr const char* kPages[] = {"USERS", "FRIENDS", "FOLLOWERS", "FOLLOWING"};

int SceneTab(int fallback) {
    SceneController* controller = ShellRoot::Controller();
    if (!controller || !controller->Data() || !controller->Data()->data) return fallback;
    const DataTable& table = *controller->Data()->data;
    auto it = table.find("loadTab");
    if (it == table.end()) return fallback;
    // The pointer form of any_cast gives null for another type instead of throwing, so a loadTab
    // that is not an int ends in the fallback.
    if (const int* tab = std::any_cast<int>(&it->second)) return *tab;
    return fallback;
}
}  // namespace

void SocialView::Start() {
    VeltraBase::Start();
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler) topPanel = handler->topPanel;
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
    engine::Ref<SocialView> self(this);
    // Set before the bar's SelectTab call below, so that the first selection already reaches this
    // view.
    if (TabBarAnimationHandler* bar = tabBarAnimationHandler.Get())
        bar->tabAction = [self](int index) {
            if (self) self->SelectTab(index);
        };
    tab = SceneTab(tab);
    // Only the four tabs exist; anything else opens the first.
    if (tab < 0 || tab >= static_cast<int32_t>(allTabs.size())) tab = 0;
    // SelectTab ignores a toggle that is off, so it is switched on first. Doing so without
    // notifying keeps the toggle's listener from selecting the tab a second time.
    if (engine::Toggle* toggle = allTabs[static_cast<size_t>(tab)].Get()) toggle->SetIsOnWithoutNotify(true);
    if (TabBarAnimationHandler* bar = tabBarAnimationHandler.Get()) bar->SelectTab(tab);
    else SelectTab(tab);
    // The callback runs a second later, when the screen may be gone, so it tests self before
    // reporting the scene as loaded.
    Invoke("SceneLoaded", 1.0, [self] {
        if (!self) return;
        AnalyticsManager::FireActivity("social");
        if (SceneHandler* h = ShellRoot::GetSceneHandler()) h->OnSceneLoaded();
    });
}

SocialUserTableView* SocialView::ListOf(SocialTab which) const {
    switch (which) {
        case SocialTab::AllUsers: return allUsersTableView.Get();
        case SocialTab::Friends: return friendsTableView.Get();
        case SocialTab::Followers: return followersTableView.Get();
        case SocialTab::Following: return followingTableView.Get();
    }
    return nullptr;
}

void SocialView::SelectTab(int tabNumber) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::generic_tab_2);
    if (engine::Object* empty = noData.Get()) empty->SetActive(false);
    if (tabNumber < 0 || tabNumber >= static_cast<int>(allTabs.size())) return;
    engine::Toggle* toggle = allTabs[static_cast<size_t>(tabNumber)].Get();
    // Only a toggle that is on changes the tab; the sound and the hiding of noData above happen
    // either way.
    if (!toggle || !toggle->IsOn()) return;
    AnalyticsManager::FirePage(kPages[tabNumber]);
    currentTab = static_cast<SocialTab>(tabNumber);
    // The text's parent is the panel that also holds the label, so both vanish together on tab 0,
    // which shows no total.
    if (engine::Text* total = totalFriendsCount.Get())
        if (engine::Object* parent = total->GetObject()->Parent()) parent->SetActive(tabNumber != 0);
    if (engine::RectTransform* marker = topTabSelectionTrans.Get()) {
        marker->GetObject()->SetActive(true);
        auto* place = toggle->GetObject()->GetComponent<engine::RectTransform>();
        // Only x comes from the tab, and the marker keeps its y. The two share a parent, so their
        // anchored positions match: tab 2 sends the marker to 175.
        if (place) engine::Tweens::AnchorPos(marker, {place->anchoredPosition.x, marker->anchoredPosition.y}, 0.2f);
    }
}

void SocialView::OnAddSubView() {
    // Remembered so that closing the sub view can return to the same tab.
    prevTab = currentTab;
    if (engine::Object* base = basePanel.Get()) base->SetActive(false);
}

void SocialView::OnRemoveLastSubView() {
    if (engine::Object* base = basePanel.Get()) base->SetActive(true);
    const auto index = static_cast<size_t>(prevTab);
    if (index >= allTabs.size()) return;
    // The toggle is switched on again first because the SelectTab call below returns early without
    // it. That direct call repeats the sound, page event and marker move of a normal selection.
    if (engine::Toggle* toggle = allTabs[index].Get()) toggle->SetIsOnWithoutNotify(true);
    SelectTab(static_cast<int>(prevTab));
}
