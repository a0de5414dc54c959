#include "store/RewardData.h"

#include <cstdio>

#include "app/root/GameManager.h"
#include "app/localization/LocalizationManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"
#include "model/store/RewardRecords.h"

namespace {
void SetReminder(float secondsLeft) {
    if (GameManager* root = GameManager::GetInstance()) root->SetLocalNotificationForRewards(secondsLeft);
}
void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.Get()) text->text = value;
}
}  // namespace

void RewardData::SetTimerShown(bool shown) {
    if (engine::Text* text = timerText.Get()) text->GetObject()->SetActive(shown);
}

void RewardData::SetClaimShown(bool shown) {
    if (engine::Button* button = claimButton.Get()) button->GetObject()->SetActive(shown);
}

void RewardData::ShowTime() {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, seconds);
    SetText(timerText, buffer);
}

void RewardData::SetView(const DailyRewardsStatus& status) {
    calculation = status;
    if (status.isClaimOn) {
        CancelInvoke(kCountDown);
        SetClaimShown(true);
        SetTimerShown(false);
        SetText(availableText, LocalizationManager::Instance().GetText("AvailableNow!"));
        return;
    }
    hours = status.remainingTime.h;
    minutes = status.remainingTime.m;
    seconds = status.remainingTime.s;
    ShowTime();
    SetTimerShown(true);
    CancelInvoke(kCountDown);
    InvokeRepeating(kCountDown, 1, 1, [this] { CountDown(); });
    SetClaimShown(false);
    SetText(availableText, LocalizationManager::Instance().GetText("AvailableSoon"));
    SetReminder(static_cast<float>(hours * 3600 + minutes * 60 + seconds));
}

void RewardData::CountDown() {
    if (!CountDownOneSecond(hours, minutes, seconds)) {
        CancelInvoke(kCountDown);
        SetTimerShown(false);
        SetText(availableText, platform::Text::ToUpper(LocalizationManager::Instance().GetText("AvailableNow!")));
        SetClaimShown(true);
        SetReminder(-1);
        return;
    }
    ShowTime();
}
