#include "trade/HomeTradeViewController.h"

#include <string>

#include "model/cards/FilterBody.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "trade/TradeCell.h"

namespace {
void SetChildText(engine::Object* row, const std::string& path, const std::string& value) {
    engine::Object* child = row->Find(path);
    if (engine::Text* text = child ? child->GetComponent<engine::Text>() : nullptr) text->text = value;
}
}  // namespace

void HomeTradeViewController::ShowTrade(engine::Object* row, const TradeResponse& trade) {
    if (!row) return;
    SetChildText(row, "Owner", trade.user_info.nick_name);
    const size_t offered = trade.offered_cards.empty() ? static_cast<size_t>(trade.offered_cards_count)
                                                       : trade.offered_cards.size();
    SetChildText(row, "Offered", std::to_string(offered));
    SetChildText(row, "Bids", std::to_string(trade.bids_count));
}

void HomeTradeViewController::LoadTradeAlerts(const UserDetailsResponseModel& userDetails) {
    auto filter = std::make_shared<FilterBody>(API::APIHandler::GetFilterBody(
        userDetails.score.level, false, static_cast<int32_t>(TradeCell::ETradeSubTabType::All)));
    engine::Ref<HomeTradeViewController> self(this);
    API::APIHandler::FindOrCreate()->GetTradesList(
        TradeCell::ETradeCellType::Alerts, 0, kAlertsLimit, "", *filter, TradeCell::ETradeSubTabType::All,
        [self, filter](bool, const std::optional<std::vector<TradeResponse>>& list, TradeCell::ETradeSubTabType,
                       const std::string&) {
            if (HomeTradeViewController* widget = self.Get()) widget->ShowTrades(list ? *list : std::vector<TradeResponse>{});
        });
}

void HomeTradeViewController::ShowTrades(const std::vector<TradeResponse>& list) {
    trades = list;
    engine::Object* holder = content.Get();
    if (holder) {
        for (size_t i = holder->ChildCount(); i-- > 0;) engine::Destroy(holder->GetChild(i));
        if (tradeRowPrefab)
            for (const TradeResponse& trade : trades) ShowTrade(engine::Instantiate(tradeRowPrefab, holder), trade);
    }
    if (engine::Object* empty = noTradesObject.Get()) empty->SetActive(trades.empty());
}
