/*
 * Plays the level-up sound, shows the user's level and fills in three point figures once the level
 * details arrive. The okay button destroys the pop-up, possibly before that reply.
 */
#include "account/profile/LevelUpView.h"

#include <string>

#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

// For 103 points h is 51, and the figures are 12, 38 and 51. Each is cut down separately, so the
// first two can add up to one less than the third.
LevelUpSplit LevelUpSplitOf(int32_t pts) {
    const int32_t h = pts / 2;
    return {static_cast<int32_t>(h * 0.25), static_cast<int32_t>(h * 0.75), h};
}

void LevelUpView::Start() {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    DataHandler* data = user.get();
    const int32_t level = data && data->userDataModel ? data->userDataModel->score.level : 0;
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::level_Up);
    const LocalizationManager& texts = LocalizationManager::Instance();
    if (engine::Text* t = levelNo.Get())
        t->text = platform::Text::ToUpper(texts.GetText("Level")) + " " + std::to_string(level) + "  " +
                  texts.GetText("Completed");
    if (!data) return;
    engine::Ref<LevelUpView> self(this);
    // Asks for the level before the one shown. The callback holds a handle, since the pop-up may
    // be closed by then.
    data->GetLevelDetails(level - 1, [self, level](const LevelsDetail* details) {
        // Sent before the checks below, so the event goes out even without details or with the
        // pop-up closed.
        AnalyticsManager::FireAnalyticsEvent(
            "UserLevelChange", {{"CurrentLevel", std::to_string(level)}, {"PreviousLevel", std::to_string(level - 1)}});
        LevelUpView* view = self.Get();
        if (!view || !details) return;
        LevelUpSplit split = LevelUpSplitOf(details->pts);
        if (engine::Text* t = view->XP3.Get()) t->text = std::to_string(split.xp3);
        if (engine::Text* t = view->XP2.Get()) t->text = std::to_string(split.xp2);
        if (engine::Text* t = view->XP1.Get()) t->text = std::to_string(split.xp1);
    });
}

void LevelUpView::OnOkayAction() { engine::Destroy(GetObject()); }
