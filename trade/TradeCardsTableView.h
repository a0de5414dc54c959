#pragma once

#include "cards/CardViewPanel.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

class CardsTableView;

// The picker's grid: binds each visible cell to a card of its picker's list
// once the thumbnail is there, and asks the picker for the next page.
class TradeCardsTableView : public GridAdapter<MyCellViewsHolder> {
public:
    static constexpr int kPagingLead = 12;
    static constexpr float kPagingVelocity = 10;
    // Slower than this the grid is at rest (the scroll view stops below it).
    static constexpr float kRestVelocity = 1;

    LazyList<Card> Data;
    engine::Ref<CardsTableView> adataObject;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    // Items bound from now on read the picker's list afresh; bound cells stay.
    void RefreshData();
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyCellViewsHolder& holder) override;

private:
    void Bind(MyCellViewsHolder& holder, const Card& card, int index);
};
