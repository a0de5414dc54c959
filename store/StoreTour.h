#pragma once

#include <functional>
#include <string>

class StoreView;
namespace engine {
class Object;
}  // namespace engine

// The first-run tour's steps that the store screen, its cells and the pack
// reveal hand over to. The tour sits above the store and fills this when it
// registers; left empty, there is no tour view, the store starts none and the
// cells give nothing for a tour claim or purchase.
struct StoreTour {
    // The tour view's prefab.
    std::string prefab;
    // Whether a tour view is up.
    std::function<bool()> hasView;
    // Hands the store screen to a loaded tour view, which goes on from the
    // record's step; false when the object is not a tour view.
    std::function<bool(engine::Object& tourObject, StoreView& store)> attach;
    // The tour's own part of the bundle claim; calls done at its end.
    std::function<void(std::function<void()> done)> coinBundleClaimAction;
    // The tour's success step after the claimed coins arrived.
    std::function<void()> showClaimCoinsSuccess;
    // The tour's part before the tour pack is bought; calls done at its end.
    std::function<void(std::function<void()> done)> packItemAction;
    // Hides the tour's guide bubble.
    std::function<void()> hideBubble;
    // The tour's step, moved past (the tour pack was bought; not saved).
    std::function<int()> getStepCount;
    // The tour pack's purchase failed; the tour offers it again.
    std::function<void()> packPurchaseFailed;
    // The reveal's pack animation is over.
    std::function<void()> packAnimationCompletion;
    // The reveal's cards were shown.
    std::function<void()> cardsAnimationCompletion;

    // The current engine's entries (a detached set without an engine).
    static StoreTour& Current();
};
