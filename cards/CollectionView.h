#pragma once

#include <string>
#include <vector>

#include "cards/CollectionListView.h"
#include "engine/Handle.h"
#include "model/cards/CollectionRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
}  // namespace engine
class SceneHandler;
class TopPanel;

// The album's collection level: the collections after the pseudo lists, shown a moment after they come.
class CollectionView : public CollectionListView<Collection> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    std::vector<Collection> allItems;
    engine::Ref<engine::Object> tabView;
    engine::Ref<TopPanel> topPanel;
    bool viewLoaded = false;
    static constexpr double kShowDelay = 0.3;

    void SetData(const std::vector<Collection>& collectionList, SceneHandler* sceneHandler);
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool CanSearch() const override { return viewLoaded; }
    std::string NameOf(const Collection& c) const override { return c.nm; }
};
