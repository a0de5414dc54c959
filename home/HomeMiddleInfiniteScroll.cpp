/*
 * Runs a three-page carousel whose title follows the page on show and whose pages open a feature
 * when tapped. Start sets the first title and the repeating timer; the timer calls ChangePage, and
 * Animate passes the new index to SetTitle. The titles and the tap targets are two tables in the
 * same page order, so a new page needs an entry in both, and in the page and picture lists of the
 * prefab.
 */
#include "home/HomeMiddleInfiniteScroll.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneType.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

namespace {
std::string UpperText(const char* key) {
    return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
}
}  // namespace

void HomeMiddleInfiniteScroll::Start() {
    InfinitePageScroll::Start();
    AutoScrollEnable();
}

void HomeMiddleInfiniteScroll::AutoScrollEnable() {
    // Set before the onboarding check, so the title is there even when the pages do not advance by
    // themselves.
    if (engine::Text* title = titleText.Get()) title->text = UpperText("keyTrade");
    if (ShellRoot::OnBoarding() == 0) return;
    engine::Ref<HomeMiddleInfiniteScroll> self(this);
    // Calling this again replaces the timer; without the cancel two timers would turn the pages.
    CancelInvoke("ChangePage");
    InvokeRepeating("ChangePage", kAdvanceSeconds, kAdvanceSeconds, [self] {
        if (self) self->ChangePage();
    });
}

void HomeMiddleInfiniteScroll::OnPageSelect(int index) { InfinitePageScroll::OnPageSelect(index); }

void HomeMiddleInfiniteScroll::Animate(int index) {
    InfinitePageScroll::Animate(index);
    SetTitle(index);
}

void HomeMiddleInfiniteScroll::SetTitle(int index) {
    // The index may run past the last page: 4 with three pages gives 1, "PackBattle". A totalCount
    // of 0 skips the division, and a negative result leaves the title unchanged.
    const int page = totalCount != 0 ? index % totalCount : index;
    static const char* const kTitles[] = {"keyTrade", "PackBattle", "Achievements"};
    if (page < 0 || page > 2) return;
    if (engine::Text* title = titleText.Get()) title->text = UpperText(kTitles[page]);
}

void HomeMiddleInfiniteScroll::SelectView(int index) { OnPageSelect(index); }

void HomeMiddleInfiniteScroll::SelectItemAction(int index) {
    struct Target {
        const char* action;
        SceneType scene;
    };
    static const Target kTargets[] = {{"Trade", SceneType::TradeScene},
                                      {"PackBattle", SceneType::PackwarScene},
                                      {"Achievements", SceneType::ProfileScene}};
    if (index < 0 || index > 2) return;
    const Target& target = kTargets[index];
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", target.action}});
    if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(target.scene);
}

void HomeMiddleInfiniteScroll::OnDestroy() { CancelInvoke(); }
