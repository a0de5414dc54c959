// Trade endpoints of the backend client: trade lists, one trade, creating
// trades, bids and their answers, and the first-run tour's bot trade.

#include <optional>
#include <utility>

#include "model/cards/CardsListExtensions.h"
#include "model/cards/FilterBody.h"
#include "net/endpoints/EndpointSupport.h"
#include "net/endpoints/ReplyExtractors.h"
#include "model/trade/TradeRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::DataOf;
using endpoints::FlagOf;
using endpoints::Row;

constexpr int32_t kStatusUnauthorized = 401;
constexpr int32_t kStatusForceUpdate = 426;

// The paths are appended to the base as they stand: it ends with the separator.
std::string Base() { return Config().remoteConfigURLForTrade; }

std::string Page(int32_t timestamp, int32_t limit) {
    return "?t=" + std::to_string(timestamp) + "&l=" + std::to_string(limit);
}

ReplyHandler<TradesListResponseModel> TradesReply(ETradeSubTabType subTabType,
                                                  APIHandler::TradesCallback callback) {
    return [subTabType, callback = std::move(callback)](ReplyOutcome outcome, const TradesListResponseModel& reply) {
        if (!callback) return;
        switch (outcome) {
            case ReplyOutcome::Success: callback(true, reply.data, subTabType, reply.timestamp); break;
            case ReplyOutcome::Refused:
                // After a logout or update alert the list has nothing to show.
                if (reply.status == kStatusUnauthorized || reply.status == kStatusForceUpdate)
                    callback(false, std::nullopt, subTabType, reply.timestamp);
                else
                    callback(false, std::vector<TradeResponse>{}, subTabType, reply.timestamp);
                break;
            case ReplyOutcome::Failed: callback(false, std::nullopt, subTabType, "0"); break;
        }
    };
}

std::string BidBody(const std::vector<Card>& cards) {
    return platform::ToJson(CreateBidBody(CardsListExtensions::GetCardIds(cards)));
}

}  // namespace

void APIHandler::GetTradesList(ETradeCellType tradesType, int32_t timestamp, int32_t limit,
                               const std::string& keyword, FilterBody& tradeBody,
                               ETradeSubTabType subTabType, TradesCallback callback) {
    std::string url;
    if (tradesType == ETradeCellType::Alerts && subTabType != ETradeSubTabType::All) {
        url = Base() + RoutePath(Route::MyTrades) + Page(timestamp, limit);
    } else if (tradesType == ETradeCellType::Alerts) {
        url = Base() + RoutePath(Route::AlertTrades) + Page(timestamp, limit) + "&type=alert";
    } else {
        url = Base() + RoutePath(Route::AllTrades) + Page(timestamp, limit) + "&type=all";
        if (tradesType == ETradeCellType::Featured) url += "&featured=true";
    }
    tradeBody.attributes.keyword = keyword;
    Call<TradesListResponseModel>(Row(Endpoint::GetTradesList), url, platform::ToJson(tradeBody),
                                  TradesReply(subTabType, std::move(callback)));
}

void APIHandler::GetMyTrades(ETradeSubTabType subTabType, int32_t timestamp, int32_t limit,
                             TradesCallback callback) {
    Call<TradesListResponseModel>(Row(Endpoint::GetMyTrades), Base() + RoutePath(Route::RejectedTrades) + Page(timestamp, limit),
                                  {}, TradesReply(subTabType, std::move(callback)));
}

void APIHandler::CreateTrade(const DirectTradeCreateModel& tradeModel,
                             std::function<void(bool, const TradeResponse&)> callback) {
    // An empty friend id still makes a direct trade; only an unset one an open trade.
    const std::string body = tradeModel.friend_id ? platform::ToJson(DirectTradeCreateAttributesBody(tradeModel))
                                                  : platform::ToJson(OpenTradeCreateAttributesBody(tradeModel));
    Call<TradeCreateResponseModel>(Row(Endpoint::CreateTrade), Base() + RoutePath(Route::CreateTrade), body,
                                   DataOf<TradeCreateResponseModel>(std::move(callback)));
}

void APIHandler::GetTradeDetails(const std::string& tradeId, ETradeState tradeState,
                                 std::function<void(bool, const TradeResponse&, const std::string&)> callback) {
    const Route details = tradeState == ETradeState::successful ? Route::AlertTradeDetails : Route::TradeDetails;
    Call<TradeDetailsResponseModel>(
        Row(Endpoint::GetTradeDetails), Base() + RoutePath(details, {Arg(tradeId)}) + "?type=alert", {},
        [callback = std::move(callback)](ReplyOutcome outcome, const TradeDetailsResponseModel& reply) {
            if (!callback) return;
            switch (outcome) {
                case ReplyOutcome::Success: callback(true, reply.data, reply.timestamp); break;
                case ReplyOutcome::Refused: callback(false, TradeResponse{}, reply.timestamp); break;
                case ReplyOutcome::Failed: callback(false, TradeResponse{}, "0"); break;
            }
        });
}

void APIHandler::RejectTrade(const std::string& trade_id, std::function<void(bool)> callback) {
    Call<BaseResponse>(Row(Endpoint::RejectTrade), Base() + RoutePath(Route::WithdrawTrade, {Arg(trade_id)}), {},
                       FlagOf<BaseResponse>(std::move(callback)));
}

void APIHandler::CreateBid(const std::string& tradeId, const std::vector<Card>& proposed_cards,
                           std::function<void(bool)> callback) {
    Call<BaseResponse>(Row(Endpoint::CreateBid), Base() + RoutePath(Route::CreateBid, {Arg(tradeId)}),
                       BidBody(proposed_cards), FlagOf<BaseResponse>(std::move(callback)));
}

void APIHandler::AcceptBid(const std::string& trade_id, const std::string& bid_id, std::function<void(bool)> callback) {
    Call<BaseResponse>(Row(Endpoint::AcceptBid),
                       Base() + RoutePath(Route::AcceptBid, {Arg(trade_id), Arg(bid_id)}), {},
                       FlagOf<BaseResponse>(std::move(callback)));
}

void APIHandler::RejectBid(const std::string& trade_id, const std::string& bid_id, std::function<void(bool)> callback) {
    Call<BaseResponse>(Row(Endpoint::RejectBid),
                       Base() + RoutePath(Route::RejectBid, {Arg(trade_id), Arg(bid_id)}), {},
                       FlagOf<BaseResponse>(std::move(callback)));
}

void APIHandler::DeleteBid(const std::string& trade_id, const std::string& bid_id, std::function<void(bool)> callback) {
    Call<BaseResponse>(Row(Endpoint::DeleteBid),
                       Base() + RoutePath(Route::DeleteBid, {Arg(trade_id), Arg(bid_id)}), {},
                       FlagOf<BaseResponse>(std::move(callback)));
}

void APIHandler::CreateBotTrade(bool, std::function<void(bool, const TradeResponse&)> callback) {
    Call<TradeDetailsResponseModel>(Row(Endpoint::CreateBotTrade), Config().remoteConfigURLForOnboardingTrade, {},
                                    DataOf<TradeDetailsResponseModel>(std::move(callback)));
}

void APIHandler::CreateOnboardBid(const std::string& tradeId, const std::vector<Card>& proposed_cards, bool,
                                  std::function<void(bool, const std::string&)> callback) {
    Call<OnboardTradeResponse>(Row(Endpoint::CreateOnboardBid), Base() + RoutePath(Route::OnboardingBid, {Arg(tradeId)}),
                               BidBody(proposed_cards),
                               [callback = std::move(callback)](ReplyOutcome outcome, const OnboardTradeResponse& reply) {
                                   if (!callback) return;
                                   // A trade without a bid gives the tour nothing to accept.
                                   if (outcome == ReplyOutcome::Success && !reply.data.bids.empty())
                                       callback(true, reply.data.bids.front()._id);
                                   else
                                       callback(false, std::string());
                               });
}

void APIHandler::AcceptOnboardBid(const std::string& trade_id, const std::string& bid_id, bool,
                                  std::function<void(bool)> callback) {
    Call<BaseResponse>(Row(Endpoint::AcceptOnboardBid),
                       Base() + RoutePath(Route::AcceptOnboardingBid, {Arg(trade_id), Arg(bid_id)}) + "?type=5", {},
                       FlagOf<BaseResponse>(std::move(callback)));
}

}  // namespace API
