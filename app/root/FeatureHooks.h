#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AchievementController;
class GameManager;
enum class EPackType : int32_t;
enum class CoverType : int32_t;
namespace engine {
class Object;
}

// What the root object asks of the feature areas above the shell. Each feature
// fills its entries when it registers, for the engine it registers with; an
// entry left empty means the feature is not in this run, and the root object
// does without it.
struct FeatureHooks {
    // The store's pack offer pop-up (GameManager::ShowPopUp).
    std::function<void(GameManager& root, const std::string& collectionId, bool isChaseCard, EPackType packType,
                       engine::Object* parent, std::function<void()> closed, CoverType coverType)>
        showPackPopUp;
    // The achievements list of the signed-in user: made once, then asked again.
    std::function<std::shared_ptr<AchievementController>(GameManager& root)> createAchievements;
    std::function<void(AchievementController& achievements, GameManager& root)> refreshAchievements;
    // Signs out of the social networks at logout.
    std::function<void()> socialLogout;

    // The current engine's entries (a detached set without an engine).
    static FeatureHooks& Current();
};
