#pragma once

#include "engine/Handle.h"
#include "model/store/StoreRecords.h"
#include "store/StoreItemLists.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

class StorePackScrollView;

// The views of one pack cell, found under the cell's "Views".
class MyStorePackViewsHolder : public BaseItemViewsHolder {
public:
    StoreCellPicture frame, icon;         // "Views/Icon", "Views/Icon/FlipPanel/Icon"
    void CollectViews() override;
};

// The grid of the pack offer pop-up: one cell per pack of its list's `items`.
class GridStorePack : public GridAdapter<MyStorePackViewsHolder> {
public:
    engine::Ref<StorePackScrollView> storePackScrollView;
    LazyList<PackDetail> Data;

    // Rebuilds Data over the list's current items.
    void updateData();
    // Sets the cell count to Data's count and redraws.
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;

    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyStorePackViewsHolder& holder) override;
};
