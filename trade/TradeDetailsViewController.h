#pragma once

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

    TradeResponse tradeData;     // as handed in
    TradeResponse tradeDetails;  // what the screen shows

    void Initialize(const TradeResponse& trade);

    // The header cell with no card and true: the tap on the trade.
    void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) override;
    // Registered users only; guests get the sign-up prompt.
    bool CanSelectCell(TableViewCell* selectedCell) override;
    // The header's own button.
    void OnTradeCellTapped();

private:
    void LoadTradeCell(const TradeResponse& trade);
};
