/*
 * Builds a row of duration cells, remembers the one picked and turns it, together with the typed
 * message, into a new trade. OnSend splits by kind: a direct trade is posted here, while an open
 * one is handed with its hours, message and callback to the feature pop-up, which posts it. Both
 * routes end in tradecreate::Created, which runs the callback, reports the event and dismisses the
 * subviews. Initialize has to supply the trade before OnSend can do more than ask for a duration.
 */
#include "trade/TradeDurationTableView.h"

#include <utility>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "model/cards/CardsListExtensions.h"
#include "net/APIHandler.h"
#include "trade/DurationCell.h"
#include "trade/TradeFeatureView.h"
#include "trade/TradeSession.h"

namespace tradecreate {
// Leaves friend_id and preferred_cards for DirectModel or OpenModel to fill, since the two kinds
// name their wanted cards by different ids. Featuring starts as false, so a caller that wants it
// must set it afterwards.
DirectTradeCreateModel Model(const TradeResponse& trade, int hours, const std::string& message) {
    DirectTradeCreateModel model;
    model.user_level = tradesession::UserLevel();
    model.offered_cards = CardsListExtensions::GetCardIds(trade.offered_cards);
    model.expiry_time = hours;
    model.is_featured = false;
    model.trade_message = message;
    return model;
}

// Expects a successful reply. The id, kind and message flag come from that reply, while the
// dismissal is given a fresh copy of the composed record, so later changes to the caller's object
// don't reach it. The callback gets the hours before the subviews are dismissed.
void Created(const TradeResponse& composed, const TradeResponse& reply, int hours, bool featured, bool withCost,
             const std::function<void(int)>& action) {
    AnalyticsManager::FireActivity("tradeInitiate");
    if (action) action(hours);
    AnalyticsParameters parameters = {{"TradeId", reply._id},
                                      {"TradeDuration", hours},
                                      {"TradingType", reply.TradeType() == ETradeType::Direct ? "Direct" : "Open"},
                                      {"isNewTrade", true},
                                      {"isFeatured", featured},
                                      {"message", reply.IsTradeMsgAvailble()}};
    if (withCost) {
        SharedRoot* root = RootAccess::Root();
        parameters.push_back({"coins", static_cast<int>(root ? root->TradeCost : 0)});
    }
    AnalyticsManager::FireAnalyticsEvent("InitiateTradeStep2", parameters);
    if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews(std::make_shared<TradeResponse>(composed));
}
}  // namespace tradecreate

void TradeDurationTableView::Start() {
    VeltraBase::Start();
    EnsureCells();
}

// Both Start and Initialize call this, so the cells get built whichever comes first. A filled list
// ends it at once; without a parent or template nothing is built and the next call tries again.
void TradeDurationTableView::EnsureCells() {
    if (!cells.empty()) return;
    durations = {4, 8, 12, 24, 48};
    engine::Object* parent = cellsCentent.Get();
    if (!parent || !durationCellCache) return;
    engine::Ref<TradeDurationTableView> self(this);
    for (size_t i = 0; i < durations.size(); ++i) {
        engine::Object* o = engine::Instantiate(durationCellCache, parent);
        auto* cell = o ? o->GetComponent<DurationCell>() : nullptr;
        if (!cell) continue;
        auto* rect = engine::RectTransform::Ensure(o);
        // Centres the five cells around index 2 with a gap of 20: at a width of 200 the pitch is
        // 220, giving x = -440, -220, 0, 220 and 440. Another number of durations needs another
        // middle index.
        rect->anchoredPosition = {(static_cast<float>(i) - 2.0f) * (rect->sizeDelta.x + 20), 0};
        cell->Load(durations[i], static_cast<int>(i), group.Get(), [self](DurationCell* chosen) {
            if (self) self->OnSelectCell(chosen);
        });
        cells.emplace_back(cell);
    }
}

void TradeDurationTableView::Initialize(std::shared_ptr<TradeResponse> tradeData, std::shared_ptr<BidUserDetails> partner,
                                        std::function<void(int)> action) {
    newTradeData = std::move(tradeData);
    friend_ = std::move(partner);
    onDurationAlertDestroy = std::move(action);
    SharedRoot* root = RootAccess::Root();
    VIPManager* vip = root ? root->vipManager.Get() : nullptr;
    ConvertToVIP(vip && vip->isUserVIPEnabled, false);
    EnsureCells();
}

void TradeDurationTableView::OnSelectCell(DurationCell* cell) { selectedCell = cell; }

void TradeDurationTableView::DisablePlaceHolderText() {
    if (engine::Text* placeholder = placeHolderText.Get()) placeholder->GetObject()->SetActive(false);
}

void TradeDurationTableView::OnCancel() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    // Passes the hours of a completed direct send, or the initial 0 when none has succeeded; a
    // cell that was merely picked is not reported.
    if (onDurationAlertDestroy) onDurationAlertDestroy(selectedDuration);
    if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
}

DirectTradeCreateModel TradeDurationTableView::DirectModel(const TradeResponse& trade, const BidUserDetails* partner,
                                                           int hours, const std::string& message) {
    DirectTradeCreateModel model = tradecreate::Model(trade, hours, message);
    model.friend_id = partner ? partner->user_info.user_id : std::string();
    // Only the copy ids: wanted cards without a copy give their catalogue id in GetCardIds itself.
    model.preferred_cards = CardsListExtensions::GetCardIds(trade.preferred_cards);
    return model;
}

void TradeDurationTableView::OnSend() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    UIManager* ui = UIManager::Instance();
    DurationCell* chosen = selectedCell.Get();
    if (!chosen) {
        if (ui && ui->alertViewController)
            ui->alertViewController->CreateAlert(tradesession::Text("Alert"),
                                                 tradesession::Text("SelectListingDurationToProceed"),
                                                 AlertType::Information, {tradesession::Upper("Ok")}, [](bool) {});
        return;
    }
    if (!newTradeData) return;
    const int hours = chosen->Duration;
    const std::string message = tradeMessage ? tradeMessage->GetText() : std::string();
    if (newTradeData->TradeType() == ETradeType::Direct) {
        // One request at a time: a second tap before the answer would otherwise post the same
        // trade again.
        if (sending_) return;
        sending_ = true;
        SpinnerHold spinner = SpinnerHold::Take(tradesession::SpinnerParent());
        engine::Ref<TradeDurationTableView> self(this);
        // The request keeps its own hold on the trade and the callback, so a successful reply is
        // still carried through after this panel is destroyed and OnDestroy has emptied its
        // member.
        std::shared_ptr<TradeResponse> composed = newTradeData;
        auto action = onDurationAlertDestroy;
        API::APIHandler::FindOrCreate()->CreateTrade(
            DirectModel(*composed, friend_.get(), hours, message),
            [self, composed, hours, action, spinner](bool ok, const TradeResponse& reply) mutable {
                // Spinner and flag are reset before the result is looked at, so a failed request
                // leaves the panel ready for another try.
                spinner.Release();
                if (TradeDurationTableView* panel = self.Get()) panel->sending_ = false;
                if (!ok) return;
                if (TradeDurationTableView* panel = self.Get()) panel->selectedDuration = hours;
                tradecreate::Created(*composed, reply, hours, reply.is_featured, false, action);
            });
        return;
    }
    SharedRoot* root = RootAccess::Root();
    engine::Object* popup = root ? root->CreateSubView(kFeaturePrefab, 0, std::nullopt, false) : nullptr;
    if (auto* feature = popup ? popup->GetComponent<TradeFeatureView>() : nullptr)
        feature->Initialize(newTradeData, friend_, hours, message, onDurationAlertDestroy);
}

void TradeDurationTableView::OnDestroy() {
    onDurationAlertDestroy = nullptr;
    VeltraBase::OnDestroy();
}
