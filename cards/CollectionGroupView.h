#pragma once

#include <string>
#include <vector>

#include "cards/ToggledListView.h"
#include "model/cards/CollectionRecords.h"

namespace layout {
struct DeclaredParts;
}
class SceneHandler;

// A collection's groups.
class CollectionGroupView : public ToggledListView<CollectionGroup> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Album/CollectionGroupTableView";
    void SetData(const std::vector<CollectionGroup>& collectionGroupList, SceneHandler* handler);

protected:
    std::string NameOf(const CollectionGroup& g) const override { return g.nm; }
};
