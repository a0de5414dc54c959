/*
 * Registers the function that opens the trade details screen and hands it a trade. A missing
 * screen or component ends the opening with false before the trade is touched.
 */
#include "trade/TradeDetailsOpener.h"

#include <optional>

#include "app/root/FeatureHooks.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "engine/Object.h"
#include "model/trade/TradeRecords.h"
#include "trade/TradeDetailsViewController.h"

namespace {
// The trade details sub-screen for trade, with the header's bid selected when bid.
bool OpenTradeDetails(GameManager& root, const TradeResponse& trade, bool bid) {
    engine::Object* screen = RootAccess::Of(&root)->CreateSubView(TradeDetailsViewController::kPrefab, 0, std::nullopt, true);
    auto* details = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr;
    if (!details) return false;
    details->Initialize(trade);
    // Selection comes after Initialize, so the details screen already holds the trade when its
    // header cell is picked.
    if (bid) details->OnSelectCell(details->tradeCell.Get(), nullptr, true);
    return true;
}
}  // namespace

void ConnectTradeHooks() { FeatureHooks::Current().openTradeDetails = OpenTradeDetails; }
