/*
 * Fills a pop-up with either a reward and a ticking countdown or a line about covers won, and
 * closes it once. SetData stores the remaining time, draws it and starts a one-second repeat of
 * CountDown, which redraws until the time runs out. SetCoversInfo replaces only the description
 * text. The close button and the back key both end in PopUpButtonAction, which stops the timers,
 * destroys the object and then runs onClosed.
 */
#include "store/DailyBonusData.h"

#include <cstdio>

#include "app/localization/LocalizationManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/BackKeyPresence.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "model/store/RewardRecords.h"
#include "platform/text/Text.h"

namespace {
std::string Upper(const char* key) { return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key)); }

std::string Figure(int32_t n) { return "<color=#FFFFFFFF>" + std::to_string(n) + "</color>"; }

void Play(ESoundEffect effect) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(effect);
}
}  // namespace

std::string DailyBonusData::CoversText(int32_t baseCovers, int32_t insertCovers) {
    const bool base = baseCovers > 0, insert = insertCovers > 0;
    if (!base && !insert) return {};
    const std::string got = Upper("yougot") + " ";
    if (base && !insert) return got + Figure(baseCovers) + Upper(baseCovers == 1 ? "Sleeve" : "Sleeves");
    if (!base) return got + Figure(insertCovers) + Upper(insertCovers == 1 ? "HardCover" : "Hardcovers");
    // Both kinds take the singular only together.
    const bool single = baseCovers == 1 && insertCovers == 1;
    // Counts of 1 and 1 give both singular words; 1 and 2 give both plural ones, although the
    // first count is 1.
    return got + Figure(baseCovers) + " " + Upper(single ? "Sleeve" : "Sleeves") + " & " + Figure(insertCovers) + " " +
           Upper(single ? "HardCover" : "Hardcovers");
}

void DailyBonusData::Awake() {
    if (GetObject()->GetComponent<BackKeyPresence>()) return;
    auto* presence = GetObject()->AddComponent<BackKeyPresence>();
    presence->item = BackKeyItem::DailyBonusData;
    // The handler holds a Ref and tests it, so a back key that comes after the pop-up is gone does
    // nothing.
    engine::Ref<DailyBonusData> self(this);
    presence->onBack = [self] {
        if (self) self->PopUpButtonAction();
    };
}

void DailyBonusData::Start() {
    Invoke("ClaimSound", kSoundDelay, [] { Play(ESoundEffect::claim_Reward); });
}

void DailyBonusData::ShowTime() {
    char buffer[48];
    // Each field is padded to two digits: 1 h, 5 min and 9 s read 01:05:09.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, seconds);
    if (engine::Text* text = TimerText.Get()) text->text = buffer;
}

// A second call starts the count anew: the earlier repeat is cancelled first, so two repeats never
// run side by side.
void DailyBonusData::SetData(const DailyRewardsStatus& status) {
    if (engine::Text* coins = CoinsText.Get()) coins->text = std::to_string(status.reward_value);
    hours = status.remainingTime.h;
    minutes = status.remainingTime.m;
    seconds = status.remainingTime.s;
    ShowTime();
    // The time the reply gave stays on show for its first second.
    CancelInvoke(kCountDown);
    InvokeRepeating(kCountDown, 1, 1, [this] { CountDown(); });
    if (engine::Text* text = DescriptionText.Get()) text->text = LocalizationManager::Instance().GetText("MoreAvailableSoon");
}

void DailyBonusData::CountDown() {
    // A false result ends the repeat, and the fields are zeroed so that the last text is 00:00:00.
    if (!CountDownOneSecond(hours, minutes, seconds)) {
        CancelInvoke(kCountDown);
        hours = minutes = seconds = 0;
    }
    ShowTime();
}

void DailyBonusData::SetCoversInfo(int32_t baseCovers, int32_t insertCovers) {
    const std::string text = CoversText(baseCovers, insertCovers);
    // With no covers won, the description keeps the text it had.
    if (text.empty()) return;
    if (engine::Text* description = DescriptionText.Get()) description->text = text;
}

void DailyBonusData::PopUpButtonAction() {
    // A second tap or back key stops here, so the sound and onClosed run once.
    if (closed_) return;
    closed_ = true;
    Play(ESoundEffect::button_tap);
    CancelInvoke();
    engine::Destroy(GetObject());
    // Moved to a local first, so the callback does not run out of a member of the object just
    // handed to Destroy.
    if (auto closed = std::move(onClosed)) closed();
}
