/*
 * Fills a recycled cell from a notification and handles a tap on it. LoadView takes one of two
 * paths: contest and season kinds get an icon and a message, while the others also get the
 * sender's name, level, relation, time and picture. The picture comes later by callback, matched
 * to its load by loadCount_. The notification is shared and kept, so OnButtonAction can mark it
 * read and open its screen.
 */
#include "home/NotificationCellView.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "app/root/ShellRoot.h"
#include "app/localization/LocalizationManager.h"
#include "app/sound/PlaySoundManager.h"
#include "model/TimeCalculation.h"
#include "platform/text/Text.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"

// Held in a variable so that the clock can be replaced; it must return whole seconds, as
// SentTimeText expects.
std::function<int64_t()> NotificationCellView::currentUnixTime = [] {
    return static_cast<int64_t>(std::time(nullptr));
};

namespace {
std::string Upper(const std::string& key) { return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key)); }

// Pads with a zero: 7 becomes "07", while 12 stays "12".
std::string TwoDigits(int value) {
    std::array<char, 8> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02d", value);
    return buffer.data();
}
}  // namespace

// The match is exact, including case; a kind not listed here is drawn as a message from a person.
bool NotificationCellView::IsContestKind(const std::string& t) {
    return t == "contest_Start" || t == "contest_Winner" || t == "season_Winner" || t == "season_Rewards" ||
           t == "contest_Rewards" || t == "game_Completed";
}

// Compares calendar days, not elapsed hours. A message sent at 23:59:59 and drawn at 00:00:01
// already shows its date. The same day gives hours, minutes and seconds; otherwise it is month,
// day and year, with a space at the end.
std::string NotificationCellView::SentTimeText(int64_t sentTime, int64_t now) {
    const DateTime sent = DateTime::FromUnixSeconds(sentTime);
    const DateTime today = DateTime::FromUnixSeconds(now);
    if (sent.year == today.year && sent.month == today.month && sent.day == today.day)
        return TwoDigits(sent.hour) + ":" + TwoDigits(sent.minute) + ":" + TwoDigits(sent.second);
    return TwoDigits(sent.month) + "/" + TwoDigits(sent.day) + "/" + std::to_string(sent.year) + " ";
}

// The relation arrives as a digit in a string. "1", "3" and "4" are looked up in the localization
// table and put in capitals, "0" and "2" are fixed words, and anything else gives an empty text.
std::string NotificationCellView::RelationText(const std::string& relation) {
    if (relation == "0") return "NONE";
    if (relation == "1") return Upper("Friend");
    if (relation == "2") return "FOLLOWER";
    if (relation == "3") return Upper("Following");
    if (relation == "4") return Upper("Block");
    return "";
}

void NotificationCellView::LoadView(std::shared_ptr<Notification> shared) {
    // A null notification leaves the cell as it was, with its earlier record and load count.
    if (!shared) return;
    notification = std::move(shared);
    const Notification& item = *notification;
    // Raised before the contest branch returns, so a picture still on its way for a person cannot
    // appear on a contest row.
    const int load = ++loadCount_;
    const AlertObject& about = item.alert_object;
    if (engine::Text* t = descriptionText.Get()) t->text = item.message;
    engine::Image* icon = rightIcon.Get();
    if (IsContestKind(about.notification_type)) {
        if (engine::Object* o = levelObject.Get()) o->SetActive(false);
        if (engine::Object* o = friendObject.Get()) o->SetActive(false);
        if (icon) icon->sprite = contestSprite;
        if (engine::Text* t = friendNameText.Get()) t->text.clear();
        // A recycled cell shows nothing of the person it showed before.
        if (engine::Text* t = sentTimeText.Get()) t->text.clear();
        if (engine::Text* t = relationText.Get()) t->text.clear();
        if (engine::Image* image = profileImage.Get()) image->sprite = nullptr;
        return;
    }
    // Switched back on because the cell may have shown a contest before, which hides both.
    if (engine::Object* o = levelObject.Get()) o->SetActive(true);
    if (engine::Object* o = friendObject.Get()) o->SetActive(true);
    if (engine::Text* t = levelNo_Text.Get()) t->text = std::to_string(about.level);
    if (engine::Text* t = friendNameText.Get()) t->text = about.nick_name;
    if (icon) {
        const std::string& kind = about.notification_type;
        // A kind other than these three clears the icon, so none is left from an earlier row.
        icon->sprite = kind == "Trade"    ? tradeSprite
                       : kind == "Social" ? socialSprite
                       : kind == "Chat"   ? chatSprite
                                          : nullptr;
    }
    if (engine::Text* t = sentTimeText.Get()) t->text = SentTimeText(item.sent_time, currentUnixTime());
    if (engine::Text* t = relationText.Get()) t->text = RelationText(about.relation);
    if (engine::Image* image = profileImage.Get()) image->sprite = nullptr;
    // Without an address the picture stays blank; the placeholder is only for a download that
    // fails.
    if (about.profile_picture.empty()) return;
    engine::Ref<NotificationCellView> self(this);
    ShellRoot::DownloadFile(
        about.profile_picture, platform::Files::TemporaryCachePath(), ShellRoot::CacheFileName(about.profile_picture),
        [self, load](std::shared_ptr<const engine::Sprite> sprite) {
            NotificationCellView* cell = self.Get();
            if (!cell || cell->loadCount_ != load) return;
            engine::Image* image = cell->profileImage.Get();
            if (!image) return;
            if (!sprite && engine::Engine::Current())
                sprite = engine::Engine::Current()->GetResources().Load<engine::Sprite>(kPlaceholderPicture);
            image->sprite = sprite;
        });
}

// Works only after LoadView has stored a notification. The record is shared, so others holding it
// see it as read too.
void NotificationCellView::OnButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    notification->is_read = true;
    ShellRoot::SwitchScreen(notification->others);
}
