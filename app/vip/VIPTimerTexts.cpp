/*
 * Writes the remaining VIP time into two kinds of label, driven by the OnVIPUpdate event of
 * VIPManager. Each view subscribes in OnEnable and drops the subscription in OnDisable, so a
 * hidden label gets no ticks. The banner takes days into account and fills itself at once from the
 * current counters, while the reward timer waits for a tick.
 */
#include "app/vip/VIPTimerTexts.h"

#include <cstdio>

#include "app/screens/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "app/vip/VIPManager.h"

namespace {
constexpr int32_t kDaysShownAsYears = 730;
constexpr int32_t kDaysPerYear = 365;

VIPManager* RootVIPTimer() { return ShellRoot::VIPTimer(); }

engine::Text* TextOf(const engine::Ref<engine::Text>& text, engine::Component* owner) {
    if (engine::Text* t = text.Get()) return t;
    return owner->GetObject()->GetComponent<engine::Text>();
}
}  // namespace

std::string VIPClockText(int32_t hours, int32_t minutes, int32_t seconds) {
    // Large enough for three int32 values of up to 11 characters, two colons and the terminator,
    // 36 in total.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, seconds);
    return buffer;
}

std::string VIPBannerTimerView::Format(int32_t hours, int32_t minutes, int32_t seconds, int32_t days) {
    // Integer division drops the part year: 800 days give "2 Y", while 729 still give "729 D".
    if (days >= kDaysShownAsYears) return std::to_string(days / kDaysPerYear) + " Y";
    if (days >= 1) return std::to_string(days) + " D";
    return VIPClockText(hours, minutes, seconds);
}

void VIPBannerTimerView::Awake() { vipManager_ = RootVIPTimer(); }

void VIPBannerTimerView::OnEnable() {
    // Found in Awake; without a manager the label keeps its text and no subscription is made.
    VIPManager* vip = vipManager_.Get();
    if (!vip) return;
    // The listener holds a handle instead of a bare this and tests it on each tick, in case the
    // view is gone by then.
    engine::Ref<VIPBannerTimerView> self(this);
    tick_ = vip->OnVIPUpdate.Add([self](int32_t h, int32_t m, int32_t s, int32_t d) {
        if (self) self->Show(h, m, s, d);
    });
    // Without this the label would keep its old text until the next tick.
    Show(vip->hours, vip->minutes, vip->seconds, vip->days);
}

void VIPBannerTimerView::OnDisable() { tick_.Reset(); }

void VIPBannerTimerView::Show(int32_t hours, int32_t minutes, int32_t seconds, int32_t days) {
    if (engine::Text* text = TextOf(timerText, this)) text->text = Format(hours, minutes, seconds, days);
}

void RewardBottomVIPTimer::OnEnable() {
    VIPManager* vip = RootVIPTimer();
    if (!vip) return;
    engine::Ref<RewardBottomVIPTimer> self(this);
    engine::Text* shown = TextOf(timerText, this);
    // The caption follows the text: hidden beside a blank timer, shown if an earlier tick left a
    // time in it.
    if (engine::Object* c = caption.Get()) c->SetActive(shown && !shown->text.empty());
    tick_ = vip->OnVIPUpdate.Add([self](int32_t h, int32_t m, int32_t s, int32_t) {
        if (!self) return;
        if (engine::Text* text = TextOf(self->timerText, self.Get())) text->text = VIPClockText(h, m, s);
        if (engine::Object* c = self->caption.Get()) c->SetActive(true);
    });
}

void RewardBottomVIPTimer::OnDisable() { tick_.Reset(); }
