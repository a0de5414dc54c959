#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/hunt/HuntRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class Text;
}  // namespace engine
class GameManager;
class SceneHandler;

// The inventory's line of card-hunt covers: a row per kind the user holds,
// or a note that there are none, and a way into the hunt to use them.
class InventoryCoverItem : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<GameManager> gameManager;     // kept for the screen, not read
    engine::Ref<SceneHandler> _sceneHandler;  // kept for the screen, not read
    engine::Ref<engine::Object> noCoversdata, coversContent, InsertCover, BaseCover;
    engine::Ref<engine::Text> insertCoverCount, baseCoverCount;

    void SetData(const CoversDetails& covers, SceneHandler* handler);
    void UseButtonAction();
};
