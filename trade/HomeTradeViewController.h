#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Object;
struct Prefab;
}  // namespace engine

// The home screen's trade widget: the newest trade alerts at the user's level
// as rows, or the no-trades placeholder.
class HomeTradeViewController : public engine::Behaviour {
public:
    static constexpr const char* kRowPrefab = "Prefabs/Home/TradeAlertRow";
    static constexpr int kAlertsLimit = 10;

    engine::Ref<engine::Object> noTradesObject;
    engine::Ref<engine::Object> content;  // holds the rows
    std::shared_ptr<const engine::Prefab> tradeRowPrefab;
    std::vector<TradeResponse> trades;

    void LoadTradeAlerts(const UserDetailsResponseModel& userDetails);
    // A row shows the trade's owner, its offered cards and its bids.
    static void ShowTrade(engine::Object* row, const TradeResponse& trade);

private:
    void ShowTrades(const std::vector<TradeResponse>& list);
};
