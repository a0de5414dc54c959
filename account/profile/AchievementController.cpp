/*
 * Fetches the achievements, keeps them as shared entries and builds a single cell for the one most
 * worth showing. A reply replaces the whole list, and callers waiting on the fetch are told
 * afterwards, so they can read the new list at once. Replies hold the controller weakly and do not
 * keep it alive.
 */
#include "account/profile/AchievementController.h"

#include "account/profile/AchievementCell.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "net/APIHandler.h"

float AchievementProgress(int32_t current, int32_t target) {
    if (target <= 0) return 0.0f;
    return static_cast<float>(current) / static_cast<float>(target);
}

std::shared_ptr<AchievementController> AchievementController::Create(GameManager* gameManager) {
    auto controller = std::make_shared<AchievementController>();
    controller->gameManager = gameManager;
    // Has to wait until the shared pointer exists: the fetch calls weak_from_this, which would
    // give an empty pointer inside the constructor, and the reply would then be dropped.
    controller->GetLatestAchievement(gameManager);
    return controller;
}

std::shared_ptr<AchievementController> AchievementController::Current() {
    SharedRoot* root = RootAccess::Root();
    return root ? root->achievementController : nullptr;
}

void AchievementController::GetLatestAchievement(GameManager* owner) {
    if (!gameManager) gameManager = owner;
    FetchList(nullptr);
}

void AchievementController::FetchList(std::function<void()> done) {
    // Prefers the handler of the root object that belongs to gameManager, and falls back to the
    // general one when either is not set.
    API::APIHandler* api = gameManager && RootAccess::Of(gameManager)->apiHandler ? RootAccess::Of(gameManager)->apiHandler.Get()
                                                                  : API::APIHandler::FindOrCreate();
    ++requests;
    std::weak_ptr<AchievementController> weak = weak_from_this();
    api->GetAchievementsList([weak, done](const std::optional<std::vector<AchievementCellData>>& list) {
        if (auto self = weak.lock()) self->SetList(list);
        // Runs even when the controller is gone, so a caller can end its own waiting state;
        // callers must check the controller themselves.
        if (done) done();
    });
}

void AchievementController::SetList(const std::optional<std::vector<AchievementCellData>>& list) {
    // A reply without a list also empties the cache. Cells that hold entries from before keep them
    // alive, but no longer share them with the new list.
    achievementsList.clear();
    if (!list) return;
    for (const AchievementCellData& entry : *list) achievementsList.push_back(std::make_shared<AchievementCellData>(entry));
}

AchievementController::Entry AchievementController::Find(const std::string& activityKey) const {
    for (const Entry& e : achievementsList)
        if (e && e->activity_key == activityKey) return e;
    return nullptr;
}

// A claimable rule wins at once, whatever its progress. Otherwise the highest ratio over all rules
// decides, achieved ones included: 3/10, 5/10 and 5/10 in three entries choose index 2, because >=
// lets the later one take a tie. Ratios are not capped, so 12 of 10 counts as 1.2.
int AchievementController::ChooseIndex(const std::vector<Entry>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        for (const AchievementSubCellData& rule : list[i]->rules)
            if (rule.can_claim && !rule.achieved) return static_cast<int>(i);
    if (list.empty()) return -1;
    int best = static_cast<int>(list.size()) - 1;
    float max = 0;
    bool any = false;
    for (size_t i = 0; i < list.size(); ++i)
        for (const AchievementSubCellData& rule : list[i]->rules) {
            float progress = AchievementProgress(list[i]->current_count, rule.count);
            if (progress >= max) {
                max = progress;
                best = static_cast<int>(i);
                any = true;
            }
        }
    // Without a single rule to compare, the last entry is chosen.
    return any ? best : static_cast<int>(list.size()) - 1;
}

AchievementCell* AchievementController::GetAchivementObject(engine::Object* parent) {
    int chosen = ChooseIndex(achievementsList);
    engine::Engine* eng = engine::Engine::Current();
    if (chosen < 0 || !parent || !eng) return nullptr;
    auto prefab = eng->GetResources().Load<engine::Prefab>(achiementCellObject);
    if (!prefab) return nullptr;
    engine::Object* made = engine::Instantiate(*prefab, parent);
    auto* cell = made ? made->GetComponent<AchievementCell>() : nullptr;
    if (!cell) return nullptr;
    maxPercentageData = achievementsList[static_cast<size_t>(chosen)];
    cell->OnLoad(maxPercentageData, nullptr);
    return cell;
}

void AchievementController::SetSingleAchievementCell(engine::Object* parent,
                                                     std::function<void(AchievementCell*)> callback) {
    // The parent may be destroyed while the request is out, so it is held by handle and checked
    // again in the reply.
    engine::Ref<engine::Object> where(parent);
    if (!achievementsList.empty()) {
        AchievementCell* cell = GetAchivementObject(parent);
        // With a filled cache the callback runs before this method returns; otherwise it runs with
        // the reply, and gets null if no cell could be made.
        if (callback) callback(cell);
        return;
    }
    std::weak_ptr<AchievementController> weak = weak_from_this();
    FetchList([weak, where, callback] {
        auto self = weak.lock();
        AchievementCell* cell = self && where ? self->GetAchivementObject(where.Get()) : nullptr;
        if (callback) callback(cell);
    });
}
