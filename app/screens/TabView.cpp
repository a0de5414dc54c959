/*
 * Slides a horizontal strip of tab pages to the current tab. Initialize records the tab index and
 * a page to switch off later, OnToggleAction starts a routine that moves the strip a little each
 * frame, and the end of that routine switches the recorded page off. OnToggleAction reads the
 * index, so Initialize has to run first for the slide to aim at the new tab.
 */
#include "app/screens/TabView.h"

#include <algorithm>
#include <cmath>

#include "app/sound/PlaySoundManager.h"
#include "app/screens/ShellRoot.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

void TabViewController::Start() {
    BaseView::Start();
    SelectTab(currentTab);
}

void TabViewController::OnDestroy() { BaseView::OnDestroy(); }

void TabViewController::SelectTab(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return;
    engine::Toggle* toggle = tabs[static_cast<size_t>(index)].Get();
    if (!toggle || toggle->IsOn()) return;
    toggle->SetIsOn(true);
}

void TabViewController::Initialize(int index) {
    previousSelectedTabView = index >= 0 && static_cast<size_t>(index) < tabViews.size() ? tabViews[static_cast<size_t>(index)]
                                                                                         : engine::Ref<engine::Object>();
    currentTab = index;
}

void TabViewController::OnToggleAction(engine::Object* page) {
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(ESoundEffect::button_tap);
    engine::Ref<engine::Object> shown(page);
    // The strip moves left to show pages on the right: with width 1536 and tab 2 the target is
    // -3072.
    float target = -static_cast<float>(tabViewWidth * currentTab);
    StartRoutine(SlideStrip(kTabSlideSpeed, target, [this, shown] {
        if (engine::Object* previous = previousSelectedTabView.Get()) previous->SetActive(false);
        previousSelectedTabView = shown;
    }));
}

engine::Routine TabViewController::SlideStrip(float speed, float targetX, std::function<void()> completion) {
    while (true) {
        // Resolved again after each wait; if the strip is gone, the routine ends without calling
        // completion.
        engine::RectTransform* strip = tabViewPanel.Get();
        if (!strip) co_return;
        if (std::fabs(strip->anchoredPosition.x - targetX) <= 2.0f) break;
        // At speed 8, a 0.05 s frame covers 40% of the gap; the clamp keeps a long frame from
        // overshooting.
        float t = std::clamp(engine::Time::deltaTime * speed, 0.0f, 1.0f);
        strip->anchoredPosition.x += (targetX - strip->anchoredPosition.x) * t;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    engine::RectTransform* strip = tabViewPanel.Get();
    if (!strip) co_return;
    // Lands on the tab current now, which may have changed during the slide.
    strip->anchoredPosition.x = -static_cast<float>(currentTab * tabViewWidth);
    completion();
}
