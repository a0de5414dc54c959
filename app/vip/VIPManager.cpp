/*
 * Turns a server expiry time into four counters and ticks them down. CheckUserVIP asks for the
 * status, GetRemainingTime splits the remainder into units, and StartVIPTime adds them and
 * restarts the repeating CountDown. When nothing is left, CountDown calls StopVIP, which restores
 * the regular look through UpdateVIPUI. The flag isUserVIPEnabled is what the screens are given,
 * so it has to be set before UpdateVIPUI runs.
 */
#include "app/vip/VIPManager.h"

#include <algorithm>
#include <climits>

#include "app/screens/ITopPanel.h"
#include "app/screens/NavigationController.h"
#include "app/screens/UIManager.h"
#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "net/APIHandler.h"
#include "model/store/RewardRecords.h"

RemainingTime VIPManager::GetRemainingTime(UserVIPResponseData& data, int32_t now) {
    RemainingTime t;
    // Widened to 64 bits before subtracting, so distant times cannot overflow.
    const int64_t r = static_cast<int64_t>(data.exp_at) - now;
    if (r > 0) {
        // With r = 90061 the four lines give 1 day, 1 hour, 1 minute and 1 second.
        t.dd = static_cast<int32_t>(r / 86400);
        t.h = static_cast<int32_t>((r % 86400) / 3600);
        t.m = static_cast<int32_t>((r % 3600) / 60);
        t.s = static_cast<int32_t>(r % 60);
    }
    data.remainingTime = t;
    return t;
}

void VIPManager::CheckUserVIP() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    engine::Ref<VIPManager> self(this);
    engine::Ref<API::APIHandler> client(api);
    api->GetUserVIPStatus(true, [self, client](bool ok, const UserVIPResponseData& reply) {
        // A failed request leaves the running counters as they were.
        if (!ok || !self) return;
        // GetRemainingTime writes remainingTime into its argument, and the reply is const, so a
        // copy is used.
        UserVIPResponseData data = reply;
        // StartVIPTime adds to the counters; without this reset a repeated check would count the
        // same time twice.
        self->seconds = self->minutes = self->hours = self->days = 0;
        RemainingTime t = GetRemainingTime(data, client ? client->GetCurrentTimeStamp() : 0);
        self->StartVIPTime(t.h, t.m, t.s, t.dd, false);
    });
}

void VIPManager::StartVIPTime(int32_t h, int32_t m, int32_t s, int32_t d, bool isPlayAniamtion) {
    // The counters never go below zero, whatever a caller adds.
    auto add = [](int32_t& counter, int32_t amount) {
        // The sum is made in 64 bits and clamped afterwards, so a large amount stops at INT32_MAX
        // instead of wrapping.
        counter = static_cast<int32_t>(std::clamp<int64_t>(int64_t{counter} + amount, 0, INT32_MAX));
    };
    add(hours, h);
    add(minutes, m);
    add(seconds, s);
    add(days, d);
    isUserVIPEnabled = hours > 0 || minutes > 0 || seconds > 0 || days > 0;
    // Cancelled before scheduling, so that repeated grants do not stack countdowns and tick
    // several times a second.
    CancelInvoke(kCountDown);
    if (isUserVIPEnabled) InvokeRepeating(kCountDown, 0, 1, [this] { CountDown(); });
    UpdateVIPUI(isPlayAniamtion);
}

void VIPManager::UpdateVIPUI(bool animate) {
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    if (!stack) return;
    // The bar and the current view are handled separately; one that is not a VeltraBase is
    // skipped.
    if (auto* bar = dynamic_cast<VeltraBase*>(stack->topPanel.Get())) bar->ConvertToVIP(isUserVIPEnabled, animate);
    if (auto* screen = dynamic_cast<VeltraBase*>(ui->CurrentView())) screen->ConvertToVIP(isUserVIPEnabled, animate);
}

void VIPManager::StopVIP() {
    CancelInvoke(kCountDown);
    isUserVIPEnabled = false;
    UpdateVIPUI(true);
    // The slot may be empty, and calling an empty std::function throws.
    if (buttonVIPUpdate) buttonVIPUpdate();
}

void VIPManager::ClearForLogout() {
    CancelInvoke(kCountDown);
    isUserVIPEnabled = false;
    seconds = minutes = hours = days = 0;
}

void VIPManager::CountDown() {
    if (!CountDownOneSecond(hours, minutes, seconds)) {
        // Breaks up a day when the clock has nothing left to take from: 1 day 00:00:00 becomes 0
        // days 23:59:59.
        if (days > 0) {
            --days;
            hours = 23;
            minutes = seconds = 59;
        } else {
            StopVIP();
        }
    }
    // Also raised after StopVIP, so listeners hear of the last tick.
    OnVIPUpdate.Raise(hours, minutes, seconds, days);
}

void VIPManager::OnDestroy() { OnVIPUpdate.RemoveAll(); }
