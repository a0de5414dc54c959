#pragma once

#include "cards/CardViewPanel.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

class OtherUserProfileView;

using MyFriendCardsViewsHolder = MyCellViewsHolder;

// The cards grid of another user's profile; it asks the profile for the next
// page twelve cells before the end while scrolling on, or at the last cell of a
// short grid.
class GridFriendCardsTable : public GridAdapter<MyFriendCardsViewsHolder> {
public:
    static constexpr int kPageLookAhead = 12;
    static constexpr float kPageVelocity = 10.0f;

    LazyList<Card> Data;
    engine::Ref<OtherUserProfileView> adataObject;

    // Whether binding item index of count, scrolling at velocityY, asks for the next page.
    static bool ShouldAskNextPage(int index, int count, float velocityY);

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyFriendCardsViewsHolder& holder) override;
};
