#pragma once

#include <cstdint>

#include "cards/CollectionProgressCell.h"
#include "engine/Handle.h"
#include "model/cards/CollectionRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class RectTransform;
}  // namespace engine
class SceneHandler;

// A group of the collection's group list: its progress, and a tap opens its teams.
class CollectionGroupCell : public CollectionProgressCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    CollectionGroup Item;
    engine::Ref<engine::RectTransform> specialLoadingTrans;
    engine::Ref<engine::Object> specialThemeObject;
    bool isVIPEnabled = false;
    static constexpr float kSpecialBarWidth = 430, kSpecialBarHeight = 34;

    void Load(const CollectionGroup& item, int32_t index, SceneHandler* handler);
    void TapAction();
    void OnDestroy() override;
};
