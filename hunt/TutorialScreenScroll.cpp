/*
 * Keeps the tutorial's page index in range and, on closing, requests the tutorial's destruction
 * before the toast is told to move.
 */
#include "hunt/TutorialScreenScroll.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"

// The inner max keeps the upper bound at 0 when pageCount is 0, as std::clamp needs low <= high;
// with 3 pages, index 7 gives 2.
void TutorialScreenScroll::SelectView(int index) { page = std::clamp(index, 0, std::max(pageCount - 1, 0)); }

void TutorialScreenScroll::OnTutorialDestroy() {
    SharedRoot* root = RootAccess::Root();
    if (root && root->soundManager) root->soundManager->PlaySound(ESoundEffect::button_tap);
    AnalyticsManager::FireAnalyticsEvent("CardHunterSwipeTips");
    engine::Destroy(GetObject());
    if (CardHunterController* screen = CardHunterController::Instance())
        if (CardHunterUiManager* ui = screen->uimanger.Get()) ui->MoveToastMessage();
}
