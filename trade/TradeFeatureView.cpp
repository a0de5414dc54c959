/*
 * Weighs the price of featuring against the player's coins and posts the open trade, featured or
 * plain. Initialize takes over the composed trade, hours, message and callback and copies the user
 * record. TradeCreateAction later checks that same copy, sends the model and, on success, lowers
 * the local balance for a featured trade before tradecreate::Created finishes the flow.
 */
#include "trade/TradeFeatureView.h"

#include <utility>

#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/cards/CardsListExtensions.h"
#include "net/APIHandler.h"
#include "trade/TradeDurationTableView.h"
#include "trade/TradeSession.h"

namespace {
constexpr engine::Color kGreyedOut{0.5f, 0.5f, 0.5f, 1.0f};
}

DirectTradeCreateModel TradeFeatureView::OpenModel(const TradeResponse& trade, int hours, bool featured,
                                                   const std::string& message) {
    DirectTradeCreateModel model = tradecreate::Model(trade, hours, message);
    model.preferred_cards = CardsListExtensions::GetCardMetaIds(trade.preferred_cards);
    model.is_featured = featured;
    return model;
}

void TradeFeatureView::Initialize(std::shared_ptr<TradeResponse> tradeData, std::shared_ptr<BidUserDetails> partner,
                                  int tradeDuration, const std::string& message, std::function<void(int)> action) {
    newTradeData = std::move(tradeData);
    friend_ = std::move(partner);
    duration = tradeDuration;
    tradeMessage = message;
    onDurationAlertDestroy = std::move(action);
    SharedRoot* root = RootAccess::Root();
    tradeCost = root ? root->TradeCost : 0;
    // This is a copy, so coins gained or spent while the pop-up is open don't change its checks.
    if (root && root->dataHandler && root->dataHandler->userDataModel) userDetails = *root->dataHandler->userDataModel;
    std::string line = std::to_string(tradeCost) + " " + tradesession::Upper("Coins");
    // Strictly less: at a cost of 50, 49 coins turn the price red and disable the button, while
    // exactly 50 are enough.
    const bool short_ = userDetails.score.coins < tradeCost;
    if (short_) line = "<color=red>" + line + "</color>";
    if (engine::Text* cost = featureTradeCost.Get()) cost->text = line;
    if (engine::Button* button = featureButton.Get()) button->interactable = !short_;
    if (short_)
        if (engine::Text* caption = featureButtonText.Get()) caption->color = kGreyedOut;
}

void TradeFeatureView::TradeCreateAction(bool isFeatured) {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (!newTradeData || sending_) return;
    // Featuring waits for the trade: the backend charges it with the creation, the local balance follows on success.
    if (isFeatured && userDetails.score.coins < tradeCost) return;
    sending_ = true;
    SpinnerHold spinner = SpinnerHold::Take(tradesession::SpinnerParent());
    engine::Ref<TradeFeatureView> self(this);
    std::shared_ptr<TradeResponse> composed = newTradeData;
    // Hours and cost are fixed at the tap, so the reply handler needs no live pop-up and deducts
    // the same amount that was checked.
    const int hours = duration;
    const int cost = tradeCost;
    auto action = onDurationAlertDestroy;
    API::APIHandler::FindOrCreate()->CreateTrade(
        OpenModel(*composed, hours, isFeatured, tradeMessage),
        [self, composed, hours, isFeatured, cost, action, spinner](bool ok, const TradeResponse& reply) mutable {
            spinner.Release();
            SharedRoot* r = RootAccess::Root();
            // Cleared on failure too, so that either kind of listing can be tried again.
            if (TradeFeatureView* popup = self.Get()) popup->sending_ = false;
            if (!ok) return;
            // A plain listing or a zero cost leaves the balance alone; a featured one at 50 adds
            // -50. The deduction comes before Created, so it is already made when the callback
            // runs.
            if (isFeatured && cost > 0 && r && r->dataHandler) r->dataHandler->AddLocalUserScore(ScoreType::Coins, -cost, false);
            tradecreate::Created(*composed, reply, hours, isFeatured, true, action);
        });
}

void TradeFeatureView::OnDestroy() {
    onDurationAlertDestroy = nullptr;
    VeltraBase::OnDestroy();
}
