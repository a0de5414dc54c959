#pragma once

#include <cstdint>
#include <memory>

#include "cards/CollectionProgressCell.h"
#include "model/cards/CollectionRecords.h"

namespace engine {
struct Sprite;
}
namespace layout {
struct DeclaredParts;
}
class SceneHandler;

// A team of a group's team list: its progress and icon, and a tap opens its cards.
class CollectionTeamCell : public CollectionProgressCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    CollectionTeam Item;
    void Load(const CollectionTeam& item, int32_t index, SceneHandler* handler);
    void TapAction();

private:
    std::shared_ptr<const engine::Sprite> prefabIcon_;
    bool prefabIconKept_ = false;
};
