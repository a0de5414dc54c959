#pragma once

#include <memory>
#include <string>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"
#include "ui/TableViewCell.h"

namespace engine {
class Text;
}

// The sub-screen of one trade: its header cell, and a tap on it that opens the
// bid composition for a running trade.
class TradeDetailsViewController : public VeltraBase, public ISelectCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/TradeDetailsPanel";
    static constexpr const char* kComposePrefab = "Prefabs/Views/OpenTradePanel";

    engine::Ref<TableViewCell> tradeCell;  // the header
    engine::Ref<engine::Text> ownerNameText;
    engine::Ref<engine::Text> offeredCardsText;

    // The trade of the row or widget that opened the screen: one object, so a
    // status written here shows there too.
    std::shared_ptr<TradeResponse> tradeData;
    std::shared_ptr<TradeResponse> tradeDetails;

    void Initialize(std::shared_ptr<TradeResponse> trade);
    void Initialize(const TradeResponse& trade) { Initialize(std::make_shared<TradeResponse>(trade)); }

    // The header cell with no card and true: the tap on the trade.
    void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) override;
    // Registered users only; guests get the sign-up prompt.
    bool CanSelectCell(TableViewCell* selectedCell) override;
    // The header's own button.
    void OnTradeCellTapped();

private:
    void LoadTradeCell(const TradeResponse& trade);
};
