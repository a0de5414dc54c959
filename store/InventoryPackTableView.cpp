/*
 * Keeps the list of unopened packs and shows it through a grid. SetData replaces the items and
 * RemovePack takes out one id; both then call updateData before Refresh, because Refresh sizes the
 * grid from the count updateData stored. The lazy list reads packs from the owner's items on
 * demand, and UpdateCellViewsHolder gives the row its list reference, through which an opened pack
 * is removed later.
 */
#include "store/InventoryPackTableView.h"

#include <algorithm>

#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "store/InventoryPackItem.h"

void InventoryPackViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    cell = rect ? rect->GetObject()->GetComponent<InventoryPackItem>() : nullptr;
}

void GridInventoryPack::updateData() {
    InventoryPackTableView* owner = list.Get();
    const int count = owner ? static_cast<int>(owner->items.size()) : 0;
    engine::Ref<InventoryPackTableView> ref = list;
    Data.InitWithNewCount(count, [ref](int index) {
        InventoryPackTableView* l = ref.Get();
        return l && index < static_cast<int>(l->items.size()) ? l->items[static_cast<size_t>(index)] : PackDetail{};
    });
}

void GridInventoryPack::Refresh(bool contentPanelEndEdgeStationary, bool keepVelocity) {
    ResetItems(Data.Count(), contentPanelEndEdgeStationary, keepVelocity);
}

void GridInventoryPack::UpdateCellViewsHolder(InventoryPackViewsHolder& holder) {
    const int index = holder.ItemIndex;
    InventoryPackItem* cell = holder.cell.Get();
    if (!cell || index < 0 || index >= Data.Count()) return;
    cell->list = list;
    cell->Load(Data[index], index, list ? list->sceneHandler.Get() : nullptr);
}

void InventoryPackTableView::SetData(std::vector<PackDetail> packs, SceneHandler* handler) {
    items = std::move(packs);
    sceneHandler = handler;
    if (GridInventoryPack* grid = tableView.Get()) {
        grid->updateData();
        grid->Refresh();
    }
    if (engine::Object* empty = noDataText.Get()) empty->SetActive(items.empty());
}

void InventoryPackTableView::RemovePack(const std::string& pId) {
    // An unknown id removes nothing. pId must not refer to a string inside items, since erase_if
    // moves elements while it still compares against it.
    std::erase_if(items, [&](const PackDetail& p) { return p.pId == pId; });
    if (GridInventoryPack* grid = tableView.Get()) {
        grid->updateData();
        grid->Refresh();
    }
    if (engine::Object* empty = noDataText.Get()) empty->SetActive(items.empty());
}
