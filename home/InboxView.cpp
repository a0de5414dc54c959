/*
 * Sets up the inbox scene and switches it between two panes. Start gives both panes a scene
 * handler, works out the two highlight positions and may open the news tab at once. After that
 * TapAction takes a tab index and leaves just the chosen pane active. Both tab actions pass
 * through MoveGlow, which uses the positions Start stored, so taps belong after Start.
 */
#include "home/InboxView.h"

#include <any>

#include "app/analytics/AnalyticsManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

void InboxView::Start() {
    VeltraBase::Start();
    AnalyticsManager::FirePage("INBOX");
    if (SceneController* controller = ShellRoot::Controller()) {
        transitionSub_ = controller->OnSceneTransitionFinished.Add([self = engine::Ref<InboxView>(this)] {
            if (!self) return;
            self->transitionSub_.Reset();  // once only
            AnalyticsManager::FireActivity("NewsFeed");
        });
    }
    // The view's own panel object wins; the scene handler's is looked up only when there is none.
    engine::Object* barObject = topPanel.Get();
    if (!barObject)
        if (SceneHandler* h = ShellRoot::GetSceneHandler())
            if (auto* bar = dynamic_cast<TopPanel*>(h->topPanel.Get())) barObject = bar->GetObject();
    if (auto* bar = barObject ? barObject->GetComponent<TopPanel>() : nullptr)
        if (engine::Object* text = bar->go_TextScroll.Get()) text->SetActive(false);
    if (engine::RectTransform* glow = glowTrans.Get()) {
        // Only x differs between the tabs, 293 or -293; y comes from the highlight itself, so it
        // moves level.
        newsPosition_ = {kNewsX, glow->anchoredPosition.y};
        alertsPosition_ = {kAlertsX, glow->anchoredPosition.y};
    }
    SceneHandler* handler = GetSceneHandler() ? GetSceneHandler() : ShellRoot::GetSceneHandler();
    if (engine::Object* pane = alerts.Get()) {
        pane->SetActive(true);
        if (auto* base = pane->GetComponent<BaseView>()) base->SetSceneHandler(handler);
    }
    if (engine::Object* pane = newsFeed.Get()) {
        if (auto* base = pane->GetComponent<BaseView>()) base->SetSceneHandler(handler);
        pane->SetActive(true);
    }
    const OptionalTable& data = ViewData();
    if (data) {
        auto it = data->find("loadTab");
        if (it != data->end()) {
            // The pointer form of any_cast gives null for a value that is not an int, so a string
            // "1" is passed over instead of throwing.
            const int* tab = std::any_cast<int>(&it->second);
            if (tab && *tab == 1) TapAction(1);
        }
    }
    // Reported last, once the panes have their handler and the opening tab is chosen.
    if (handler) handler->OnSceneLoaded();
}

// Indexes other than 0 and 1 do nothing.
void InboxView::TapAction(int index) {
    if (index == 1) {
        AnalyticsManager::FirePage("NEWS_FEED");
        OnNewsFeedAction();
    } else if (index == 0) {
        OnAlertAction();
        AnalyticsManager::FirePage("INBOX");
    }
}

void InboxView::MoveGlow(engine::Vector2 to) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::generic_tab_2);
    if (engine::RectTransform* glow = glowTrans.Get()) glow->anchoredPosition = to;
}

void InboxView::OnAlertAction() {
    MoveGlow(alertsPosition_);
    if (engine::Object* pane = alerts.Get()) pane->SetActive(true);
    if (engine::Object* pane = newsFeed.Get()) pane->SetActive(false);
}

void InboxView::OnNewsFeedAction() {
    MoveGlow(newsPosition_);
    if (engine::Object* pane = newsFeed.Get()) pane->SetActive(true);
    if (engine::Object* pane = alerts.Get()) pane->SetActive(false);
}
