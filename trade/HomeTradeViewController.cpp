/*
 * Shows the first running trade of the user on the home screen, or a prompt when there is none.
 * LoadTradeAlerts requests the trades, OnUpdateTrades keeps the running ones and Initialize draws
 * the result, in that order. Tapping the cell opens the trade scene with that trade, and the empty
 * prompt opens it on the compose tab.
 */
#include "trade/HomeTradeViewController.h"

#include <string>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "model/cards/FilterBody.h"
#include "net/APIHandler.h"
#include "trade/TradeCell.h"
#include "trade/TradeSession.h"

namespace {
void HideTicker() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
}

// Takes the table by value so that it lives in the routine across the frame wait; a reference
// could outlast the caller's table.
engine::Routine OpenTradeScene(DataTable data) {
    co_await engine::NextFrame();
    if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(SceneType::TradeScene, std::move(data));
}
}  // namespace

TradeCell* HomeTradeViewController::Cell() const {
    engine::Object* o = tradeCellCache.Get();
    return o ? o->GetComponent<TradeCell>() : nullptr;
}

void HomeTradeViewController::LoadTradeAlerts(const UserDetailsResponseModel& userDetails) {
    // Shared with the reply callback, which keeps the filter alive for as long as the callback
    // itself exists.
    auto filter = std::make_shared<FilterBody>(API::APIHandler::GetFilterBody(
        userDetails.score.level, false, static_cast<int32_t>(ETradeSubTabType::All)));
    engine::Ref<HomeTradeViewController> self(this);
    API::APIHandler::FindOrCreate()->GetTradesList(
        ETradeCellType::Alerts, 0, kAlertsLimit, "", *filter, ETradeSubTabType::All,
        [self, filter](bool ok, const std::optional<std::vector<TradeResponse>>& list, ETradeSubTabType,
                       const std::string&) {
            HomeTradeViewController* widget = self.Get();
            // A failed reply leaves the widget as it was.
            if (!ok || !widget) return;
            // A successful reply without a list counts as an empty one, so the widget shows its
            // empty state and doesn't keep old trades.
            widget->OnUpdateTrades(list ? *list : std::vector<TradeResponse>{});
            widget->Initialize();
        });
}

void HomeTradeViewController::OnUpdateTrades(const std::vector<TradeResponse>& models) {
    std::vector<std::shared_ptr<TradeResponse>> running;
    for (const TradeResponse& trade : models) {
        auto shared = std::make_shared<TradeResponse>(trade);
        // The running state is read against the server clock now.
        if (const int32_t now = tradesession::ServerNow(); now > 0) shared->timestamp = now;
        // Must follow the timestamp change above. When the server time is not positive, the
        // record's own timestamp is used.
        const ETradeState state = shared->TradeState();
        if (state == ETradeState::pending || state == ETradeState::waiting) running.push_back(std::move(shared));
    }
    // Set even when nothing is running: an engaged but empty list means a reply came without
    // running trades, while no list means no reply yet. Of ten trades received with three pending
    // or waiting, three are kept, in the order of the reply.
    tradeModels = std::move(running);
}

void HomeTradeViewController::Initialize() {
    // Before the first reply neither the cell nor the empty prompt is touched.
    if (!tradeModels) return;
    engine::Object* cellObject = tradeCellCache.Get();
    if (tradeModels->empty()) {
        if (engine::Object* empty = noTradesObject.Get()) empty->SetActive(true);
        if (cellObject) cellObject->SetActive(false);
        return;
    }
    if (engine::Object* empty = noTradesObject.Get()) empty->SetActive(false);
    if (!cellObject) return;
    cellObject->SetActive(true);
    const std::shared_ptr<TradeResponse>& first = tradeModels->front();
    // Stamped again right before the cell takes it, because this method can also be called without
    // a new reply.
    first->timestamp = tradesession::LastServerTime();
    TradeCell* cell = Cell();
    if (!cell) return;
    cell->Load(first, 0, this, ETradeCellType::Alerts);
    if (engine::Object* badge = cell->tradeCountText.Get()) {
        // The badge counts all running trades, including the one shown: three trades show "3", and
        // a single trade hides the badge.
        badge->SetActive(tradeModels->size() > 1);
        if (auto* text = badge->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(tradeModels->size());
    }
}

void HomeTradeViewController::OnSelectCell(TableViewCell* cell, const Card*, bool isCellSelected) {
    auto* row = dynamic_cast<TradeCell*>(cell);
    if (!isCellSelected || !row || !row->tradeModel) return;
    HideTicker();
    DataTable data{{"loadTab", kMyTradesTab}, {"Data", row->tradeModel}};
    // Preferably run on the root's component, so that the scene change after the frame wait
    // doesn't depend on this widget; the widget is the fallback when there is no root.
    if (SharedRoot* root = RootAccess::Root())
        root->Component().StartRoutine(OpenTradeScene(std::move(data)));
    else
        StartRoutine(OpenTradeScene(std::move(data)));
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", "Trade"}});
}

void HomeTradeViewController::OnNoTradeButtonAction() {
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", "Trade"}});
    if (SceneController* controller = ShellRoot::Controller())
        controller->SwitchScene(SceneType::TradeScene, DataTable{{"loadTab", kComposeTab}});
}
