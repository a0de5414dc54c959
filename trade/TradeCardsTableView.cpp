/*
 * Feeds a recycling grid with the picker's cards and asks the picker for more as the end comes
 * near. Refresh rebuilds the data and resets the item count; the grid then hands each visible
 * holder to UpdateCellViewsHolder, which binds it and checks for paging. A card's picture is
 * loaded before its cell is filled, so Bind has to check that the holder still belongs to that
 * card.
 */
#include "trade/TradeCardsTableView.h"

#include <cmath>

#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "trade/CardsTableView.h"
#include "ui/RemoteImageBehaviour.h"

void TradeCardsTableView::RefreshData() {
    engine::Ref<CardsTableView> picker = adataObject;
    const int count = picker ? static_cast<int>(picker->UserCards().size()) : 0;
    // The index is checked again on each read, so a list that has become shorter than the count
    // yields an empty card instead of a read past its end.
    Data.InitWithNewCount(count, [picker](int i) {
        return picker && i < static_cast<int>(picker->UserCards().size()) ? picker->UserCards()[static_cast<size_t>(i)]
                                                                          : Card{};
    });
}

void TradeCardsTableView::Refresh(bool endStationary, bool keepVelocity) {
    RefreshData();
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void TradeCardsTableView::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

void TradeCardsTableView::UpdateCellViewsHolder(MyCellViewsHolder& holder) {
    const int index = holder.ItemIndex;
    if (index < 0 || index >= Data.Count()) return;
    Bind(holder, Data[index], index);
    const int count = GetItemsCount();
    engine::ScrollRect* scroll = scrollRect.Get();
    const float speed = scroll ? scroll->Velocity().y : 0;
    // If kPagingLead were 5, a grid of 20 cards would page at index 15 during a fast enough
    // scroll.
    const bool nearEnd = index != 0 && index == count - kPagingLead && speed > kPagingVelocity;
    // A list shorter than the lead has no cell at that distance from its end, so its last cell
    // asks instead.
    const bool shortList = count <= kPagingLead - 1 && index == count - 1;
    // Cells in view at rest are bound once: when the grid shows the end of its cards without
    // moving, no fling would bind that cell again, so a cell near the end shown at rest pages too.
    const bool endInViewAtRest = index >= count - kPagingLead && std::fabs(speed) < kRestVelocity;
    if (nearEnd || shortList || endInViewAtRest)
        if (CardsTableView* picker = adataObject.Get()) picker->OnAPICall();
}

void TradeCardsTableView::Bind(MyCellViewsHolder& holder, const Card& card, int index) {
    SmallCardCell* cell = holder.cell.Get();
    if (!cell) return;
    // The shine stands in until the card is filled in, and the callback below turns it off.
    if (engine::Object* shine = cell->shineObject.Get()) shine->SetActive(true);
    const std::string url = card.thmb_img;
    cell->imageUrl = url;
    CardsTableView* picker = adataObject.Get();
    const std::string tradeId = picker ? picker->trade_id : std::string();
    // The holder can be recycled while the picture loads, so the callback keeps a weak reference
    // and validates it with the index.
    auto weak = HolderRef(&holder);
    engine::Ref<TradeCardsTableView> self(this);
    // Bound only while the holder still shows the same item with the same picture.
    auto bind = [self, weak, index, url, tradeId] {
        TradeCardsTableView* grid = self.Get();
        // The index alone is not enough: after a refresh the same position may hold another card,
        // which the picture's address reveals.
        if (!grid || !grid->IsRequestStillValid(weak, index) || grid->Data[index].thmb_img != url) return;
        auto h = weak.lock();
        SmallCardCell* c = h ? h->cell.Get() : nullptr;
        CardsTableView* owner = grid->adataObject.Get();
        if (!c || !owner) return;
        c->LoadNew(grid->Data[index], index, true, nullptr, true, owner, owner->user_id, tradeId);
        if (engine::Object* shine = c->shineObject.Get()) shine->SetActive(false);
    };
    RemoteImageBehaviour* image = holder.image.Get();
    // With no picture to wait for, the cell is filled at once.
    if (url.empty() || !image) {
        bind();
        return;
    }
    image->Load(url, true, [bind](bool, bool ok) {
        // A failed load doesn't fill the cell, and the shine stays on.
        if (ok) bind();
    });
}
