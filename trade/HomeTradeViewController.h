#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"

namespace engine {
class Object;
}  // namespace engine
class TradeCell;

// The home screen's trade widget: the first running trade among the user's own
// trades and bids as one own-trades cell, or the button that opens the compose
// tab when there is none.
class HomeTradeViewController : public engine::Behaviour, public ISelectCell {
public:
    static constexpr int kAlertsLimit = 10;
    static constexpr int kMyTradesTab = 3;
    static constexpr int kComposeTab = 2;

    engine::Ref<engine::Object> noTradesObject;
    // None until a reply came.
    std::optional<std::vector<std::shared_ptr<TradeResponse>>> tradeModels;
    engine::Ref<engine::Object> tradeCellCache;  // carries the widget's TradeCell

    void LoadTradeAlerts(const UserDetailsResponseModel& userDetails);
    void OnUpdateTrades(const std::vector<TradeResponse>& models);
    void Initialize();
    TradeCell* Cell() const;

    bool CanSelectCell(TableViewCell*) override { return true; }
    void OnSelectCell(TableViewCell* cell, const Card* card, bool isCellSelected) override;
    void OnNoTradeButtonAction();
};
