/*
 * Switches the daily-bonus panel between a claim button and a countdown, and carries a claim to
 * the backend and back. SetView picks the state from a status; RewardsTapAction sends the claim,
 * and its answer arrives in OnClaimed or OnClaimFailed. While claiming_ is set, SetView and
 * CountDown leave the button hidden. The hours, minutes and seconds fields hold the time on show,
 * and one repeating call, kCountDown, works them down.
 */
#include "store/RewardData.h"

#include <cstdio>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"
#include "model/store/RewardRecords.h"
#include "store/DailyBonusData.h"

namespace {
void SetReminder(float secondsLeft) {
    if (SharedRoot* root = RootAccess::Root()) root->SetLocalNotificationForRewards(secondsLeft);
}
void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.Get()) text->text = value;
}
// Ignores case, so "XP" and "xp" both count as experience. OnClaimed books whatever does not match
// as coins.
bool IsXp(const std::string& type) { return platform::Text::ToLower(type) == "xp"; }
}  // namespace

std::string RewardData::ClaimedText() { return LocalizationManager::Instance().GetText("AvailableSoon") + "!"; }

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
        // A countdown left from an earlier status would otherwise go on ticking behind the claim
        // button.
        CancelInvoke(kCountDown);
        // While a claim is out its button stays hidden: the answer decides.
        SetClaimShown(!claiming_);
        SetTimerShown(false);
        SetText(availableText, LocalizationManager::Instance().GetText("AvailableNow!"));
        return;
    }
    hours = status.remainingTime.h;
    minutes = status.remainingTime.m;
    seconds = status.remainingTime.s;
    ShowTime();
    SetTimerShown(true);
    StartCountDown();
    SetClaimShown(false);
    SetText(availableText, LocalizationManager::Instance().GetText("AvailableSoon"));
    // The reminder takes the whole wait in seconds: 1 h 2 min 3 s gives 3600 + 120 + 3 = 3723.
    SetReminder(static_cast<float>(hours * 3600 + minutes * 60 + seconds));
}

void RewardData::CountDown() {
    // A false result means the time is used up: the panel changes to the due state without asking
    // the backend.
    if (!CountDownOneSecond(hours, minutes, seconds)) {
        CancelInvoke(kCountDown);
        SetTimerShown(false);
        SetText(availableText, platform::Text::ToUpper(LocalizationManager::Instance().GetText("AvailableNow!")));
        SetClaimShown(!claiming_);
        SetReminder(-1);
        return;
    }
    ShowTime();
}

void RewardData::StartCountDown() {
    // The time the backend gave stays on show for its first second.
    CancelInvoke(kCountDown);
    InvokeRepeating(kCountDown, 1, 1, [this] { CountDown(); });
}

void RewardData::Start() {
    SharedRoot* root = RootAccess::Root();
    // With no status at hand yet, the panel stays as built until SetView is called.
    if (root && root->dailyRewardStatus) SetView(*root->dailyRewardStatus);
}

void RewardData::OnApplicationFocus(bool focused) {
    // Only gaining focus asks for the remaining time; losing it changes nothing.
    if (!focused) return;
    if (SharedRoot* root = RootAccess::Root()) root->CallDailyBonusRemainingTimeAPI();
}

void RewardData::RewardsTapAction() {
    SetClaimShown(false);
    engine::Button* button = claimButton.Get();
    // A claim already out or a disabled button ends the tap here, so no second request is sent.
    if (claiming_ || (button && !button->interactable)) return;
    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    // Set before the request, because the answer may arrive while the call is still running; the
    // check after the call relies on this flag.
    claiming_ = true;
    if (button) button->interactable = false;
    // The panel can be gone when the answer comes. The callbacks test this handle instead of using
    // a bare pointer.
    engine::Ref<RewardData> self(this);
    root->CallDailyBonusUpdateAPI(
        [self](const DailyRewardsStatus& status) {
            if (self) self->OnClaimed(status);
        },
        [self] {
            if (self) self->OnClaimFailed();
        });
    // Refused before anything was sent: the button is back already.
    if (!self || !claiming_) return;
    SetText(availableText, ClaimedText());
    SetTimerShown(true);
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // The counters are not reset here, so the panel shows what they last held until the answer
    // brings new ones. Should they run out first, claiming_ keeps the button hidden.
    ShowTime();
    StartCountDown();
    AnalyticsManager::FireActivity("claim");
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", "Claim"}});
}

void RewardData::OnClaimFailed() {
    claiming_ = false;
    // Undoes the lock set by RewardsTapAction; without this the button would show again but refuse
    // every tap.
    if (engine::Button* button = claimButton.Get()) button->interactable = true;
    // Nothing was granted: the bonus is still due.
    CancelInvoke(kCountDown);
    SetTimerShown(false);
    SetText(availableText, LocalizationManager::Instance().GetText("AvailableNow!"));
    SetClaimShown(true);
    // A refusal may mean the bonus is not due after all: the backend's own time decides.
    if (SharedRoot* root = RootAccess::Root()) root->CallDailyBonusRemainingTimeAPI();
}

void RewardData::OnClaimed(const DailyRewardsStatus& status) {
    // Cleared before SetView below, which would otherwise hide the button even if the status says
    // a bonus is due.
    claiming_ = false;
    if (engine::Button* button = claimButton.Get()) button->interactable = true;
    hours = status.remainingTime.h;
    minutes = status.remainingTime.m;
    seconds = status.remainingTime.s;
    ShowTime();
    calculation = status;
    SharedRoot* root = RootAccess::Root();
    const int32_t value = status.reward_value;
    const bool xp = IsXp(status.reward_type);
    // The reward is booked before the pop-up is tried, so it counts even when no pop-up can be
    // created.
    if (root && root->dataHandler) root->dataHandler->AddLocalUserScore(xp ? ScoreType::Xp : ScoreType::Coins, value, true);
    AnalyticsManager::FireAnalyticsEvent("SpecialBounsClaim", {{"Amount", value}});
    // The root's stored status wins over the answer when there is one.
    SetView(root && root->dailyRewardStatus ? *root->dailyRewardStatus : status);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    if (handler && handler->topCanvas && eng)
        if (auto prefab = eng->GetResources().Load<engine::Prefab>(DailyBonusData::kPrefab))
            if (engine::Object* popup = engine::Instantiate(*prefab, handler->topCanvas.Get()))
                if (auto* bonus = popup->GetComponent<DailyBonusData>()) bonus->SetData(status);
    // Experience is no coin income.
    if (!xp) AnalyticsManager::FireAnalyticsEvent("CoinsAcquisition", {{"Amount", value}, {"Source", "DailyBonusRewards"}});
    // Uses the answer's own time and comes after SetView, so it replaces a reminder SetView may
    // have set from the root's status.
    SetReminder(static_cast<float>(status.remainingTime.h * 3600 + status.remainingTime.m * 60 + status.remainingTime.s));
}
