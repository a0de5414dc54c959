#pragma once

#include <vector>

#include "engine/Handle.h"
#include "model/trade/TradeRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

// One bid of a trade's details: the bidder, the number of cards offered (or the
// rejected mark) and the row's number; its toggle chooses the bid.
class OfferCell : public TableViewCell {
public:
    engine::Ref<engine::Text> username, noOfCardsLabel, cardsText, playerIndexLabel, bidText;
    engine::Ref<engine::Image> profilePic;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> status;  // the rejected mark

    BidUserDetails bidUser;
    std::vector<Card> cards;
    int playerIndex = 0;
    bool isSelected = false;

    const BidUserDetails& BidUser() const { return bidUser; }
    void Load(const BidUserDetails& bid, const std::vector<Card>& bidCards, int index, engine::ToggleGroup* group,
              ISelectCell* selectDelegate);
    void OnSelectCell();
    // The row's tap: switches its toggle on, then reports.
    void OnRowTapped();
    // True while the toggle is on and the row chose itself; reading it with the toggle off clears the choice.
    bool IsSelected();

private:
    void Draw();
};
