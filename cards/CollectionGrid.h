#pragma once

#include <memory>

#include "cards/CollectionListView.h"
#include "cards/CollectionViewsHolder.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

// A browser grid over one list view; T is the record, Cell the cell component.
template <class T, class Cell>
class CollectionGrid : public GridAdapter<CollectionViewsHolder> {
public:
    engine::Ref<CollectionListView<T>> adataObject;
    LazyList<T> Data;
    int tableType = 0;
    bool isSearch = false;
    std::shared_ptr<const engine::Texture> themePlaceHolder;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(CollectionViewsHolder& holder) override;
};
