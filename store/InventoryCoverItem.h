#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/hunt/HuntRecords.h"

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
    engine::Ref<GameManager> gameManager;     // kept for the screen, not read
    engine::Ref<SceneHandler> _sceneHandler;  // kept for the screen, not read
    engine::Ref<engine::Object> noCoversdata, coversContent, InsertCover, BaseCover;
    engine::Ref<engine::Text> insertCoverCount, baseCoverCount;

    void SetData(const CoversDetails& covers, SceneHandler* handler);
    void UseButtonAction();
};
