/*
 * Fills the achievements panel with one cell per entry. It starts from the controller's cached
 * list and, when that is empty, asks for a new one and rebuilds the panel on the reply.
 */
#include "account/profile/AchievementsViewController.h"

#include "account/profile/AchievementCell.h"
#include "account/profile/AchievementController.h"
#include "app/root/ShellRoot.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void AchievementsViewController::Start() {
    BaseView::Start();
    std::shared_ptr<AchievementController> controller = AchievementController::Current();
    if (controller) achievements = controller->achievementsList;
    if (controller && achievements.empty()) {
        // The callback holds the spinner and releases it before its early returns, so a failed or
        // empty reply ends it too.
        SpinnerHold spinner = SpinnerHold::Take();
        engine::Ref<AchievementsViewController> self(this);
        std::weak_ptr<AchievementController> weak = controller;
        controller->FetchList([self, weak, spinner]() mutable {
            spinner.Release();
            auto owner = weak.lock();
            AchievementsViewController* view = self.Get();
            if (!owner || !view || owner->achievementsList.empty()) return;
            view->achievements = owner->achievementsList;
            view->ShowList();
        });
    }
    // Runs without waiting for the fetch, so the "none" object is visible until a list arrives.
    ShowList();
}

void AchievementsViewController::ShowList() {
    if (engine::RectTransform* parent = content.Get())
        for (size_t i = parent->GetObject()->ChildCount(); i-- > 0;) engine::Destroy(parent->GetObject()->GetChild(i));
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(cellObject) : nullptr;
    if (prefab && content)
        for (size_t i = 0; i < achievements.size(); ++i) {
            engine::Object* made = engine::Instantiate(*prefab, content->GetObject());
            if (auto* cell = made ? made->GetComponent<AchievementCell>() : nullptr) {
                // The cell raises this number when a further claim follows, so it starts at zero.
                cell->index = 0;
                cell->OnLoad(achievements[i], scrollView.Get());
            }
        }
    if (engine::Object* none = noAchivementsObject.Get()) none->SetActive(achievements.empty());
}
