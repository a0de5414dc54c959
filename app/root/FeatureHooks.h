#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AchievementController;
class GameManager;
struct TradeResponse;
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
    // Sizes the store's pack pop-up to its number of packs (GameManager::AdjustSizeOfPopup).
    std::function<void(GameManager& root, int count, engine::Object* popup)> sizePackPopUp;
    // Opens the trade details sub-screen for a trade, with its bid selected when bid;
    // false when no screen could be made (GameManager::CreateTradeDetails...Screen).
    std::function<bool(GameManager& root, const TradeResponse& trade, bool bid)> openTradeDetails;

    // The current engine's entries (a detached set without an engine).
    static FeatureHooks& Current();
};
