#pragma once

#include <functional>

#include "engine/Handle.h"
#include "ui/TableView.h"

// A list delivered page by page: a load-more button under the last row asks the
// owning screen for the next page, up to maxPageCount pages beyond the first.
class LoadMoreTableView : public TableView {
public:
    engine::Ref<engine::RectTransform> loadMore;
    engine::Ref<engine::RectTransform> content;
    std::function<bool(TableView*)> OnAPICall;
    int PageNo = 0;
    int limit = 10;
    int maxPageCount = 5;  // -1: no limit

    void Reload() override;
    // Reload that keeps the scroll position.
    void ReloadLoadMore();
    // LoadMore for a grown list, with the button placed after the new last row.
    void RefreshLoadMore();
    void LoadMoreAction();
    void DisableLoadMore();

    void Awake() override;

    // Hands the list an owner's three callbacks (CellCountForTableView,
    // WillShowCellAtIndex, OnAPICall), each a no-op once the owner is gone;
    // a null owner takes them back.
    template <class Owner>
    void BindOwner(Owner* owner) {
        if (!owner) {
            cellCountForTableView = nullptr;
            willShowCellAtIndex = nullptr;
            OnAPICall = nullptr;
            return;
        }
        engine::Ref<Owner> self(owner);
        cellCountForTableView = [self](TableView* sender) { return self ? self->CellCountForTableView(sender) : 0; };
        willShowCellAtIndex = [self](TableView* sender, TableViewCell* cell, int index) {
            if (self) self->WillShowCellAtIndex(sender, cell, index);
        };
        OnAPICall = [self](TableView* sender) { return self && self->OnAPICall(sender); };
    }

private:
    void PlaceLoadMore();
    void TakeButtonOut();
};
