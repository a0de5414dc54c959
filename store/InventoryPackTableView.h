#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "model/store/StoreRecords.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
}
class InventoryPackItem;
class InventoryPackTableView;
class SceneHandler;

class InventoryPackViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<InventoryPackItem> cell;
    void CollectViews() override;
};

// The grid of the inventory's packs, over its list's items.
class GridInventoryPack : public GridAdapter<InventoryPackViewsHolder> {
public:
    engine::Ref<InventoryPackTableView> list;
    LazyList<PackDetail> Data;
    void updateData();
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;

protected:
    void UpdateCellViewsHolder(InventoryPackViewsHolder& holder) override;
};

// The user's unopened packs; opened ones leave at once, without a new request.
class InventoryPackTableView : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<GridInventoryPack> tableView;
    engine::Ref<engine::Object> noDataText;
    std::vector<PackDetail> items;
    engine::Ref<SceneHandler> sceneHandler;

    void SetData(std::vector<PackDetail> packs, SceneHandler* handler);
    // Removes the pack with that owned-pack id, when listed.
    void RemovePack(const std::string& pId);
};
