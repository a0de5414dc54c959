// The root object's routines that open the trade details sub-screen; they live
// with the trade screens they open.
#include <functional>
#include <optional>
#include <utility>

#include "app/root/GameManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "model/trade/TradeRecords.h"
#include "trade/TradeDetailsViewController.h"

engine::Routine GameManager::CreateTradeDetailsInfoScreen(TradeResponse tradeData, float _WaitTime) {
    engine::Ref<GameManager> self(this);
    co_await engine::Wait(_WaitTime);
    co_await engine::NextFrame();
    if (!self) co_return;
    engine::Object* screen = CreateSubView(TradeDetailsViewController::kPrefab, 0, std::nullopt, true);
    if (auto* details = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr)
        details->Initialize(tradeData);
}

engine::Routine GameManager::CreateTradeDetailsBidScreen(TradeResponse tradeData, std::function<void(bool)> callback) {
    engine::Ref<GameManager> self(this);
    co_await engine::NextFrame();
    engine::Object* screen = self ? CreateSubView(TradeDetailsViewController::kPrefab, 0, std::nullopt, true) : nullptr;
    auto* details = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr;
    if (details) {
        details->Initialize(tradeData);
        details->OnSelectCell(details->tradeCell.Get(), nullptr, true);
    }
    // The tour waits on this: without the screen there is no bid to go on with.
    if (callback) callback(details != nullptr);
}
