#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "model/cards/Card.h"

namespace engine {
class Component;
class Object;
struct Prefab;
}  // namespace engine
class SmallCardCell;

// How the card cells open the big card view and the copies view. The views fill
// the two entries when their prefabs are registered; an entry left empty (or a
// view that cannot be built) reports false, and the caller stops its spinner.
struct CardViewLauncher {
    static constexpr const char* kBigCardPrefab = "Prefabs/Album/AlbumCardPanel";
    static constexpr const char* kCopiesPrefab = "Prefabs/Store/ConsolidatedView";

    // Builds the big card view from its loaded prefab under parent and shows the card.
    std::function<bool(std::shared_ptr<const engine::Prefab> prefab, engine::Object* parent, const Card& card,
                       bool bottomPanelHide, bool isInTrade)>
        showBigCard;
    // Opens the copies view under parent for the copies of the cell's card.
    std::function<bool(engine::Object* parent, const std::vector<Card>& copies, SmallCardCell* cell,
                       bool isInTrade, bool bottomPanelHide)>
        showCopies;

    // Loads the big card prefab on a later frame, on the scene's routines (host's without a scene), and shows
    // the card under the top canvas; spinner is held until the view is up or none could be built.
    static void OpenBigCardAsync(engine::Component* host, Card card, bool bottomPanelHide, bool isInTrade,
                                 SpinnerHold spinner = {});

    static CardViewLauncher& Current();
    static void Reset();
    // The current screen's top canvas: popups, spinners and card views go there.
    static engine::Object* TopCanvas();
};
