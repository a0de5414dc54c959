/*
 * Interprets trade and bid records: state and type are derived on each call from the backend's
 * words, and bids are looked up by user id. A trade's state also depends on timestamp, so that
 * must be set before TradeState is called. A bid has no clock of its own and is handed its trade's
 * remaining time.
 */
#include "model/trade/TradeRecords.h"

#include <utility>

BidUserDetails::BidUserDetails(std::string username, std::string name, std::string image_name) {
    // Goes into user_info rather than the inherited fields, because the bid lookups compare
    // user_info.user_id.
    user_info.user_id = std::move(username);
    user_info.nick_name = std::move(name);
    user_info.profile_picture = std::move(image_name);
}

ETradeState BidUserDetails::TradeState(int32_t remainingTime) const {
    // Only pending and waiting bids run out: with 1 second left the bid is still pending, with 0
    // it is Closed.
    if (status == "pending") return remainingTime <= 0 ? ETradeState::Closed : ETradeState::pending;
    if (status == "waiting") return remainingTime <= 0 ? ETradeState::Closed : ETradeState::waiting;
    if (status == "successful") return ETradeState::successful;
    if (status == "rejected") return ETradeState::Rejected;
    // Bids know no "expired".
    if (status == "closed") return ETradeState::Closed;
    // An empty or unknown word reads as pending even when the time is up.
    return ETradeState::pending;
}

ETradeType TradeResponse::TradeType() const { return type == "direct" ? ETradeType::Direct : ETradeType::Open; }

void TradeResponse::TradeType(ETradeType value) {
    if (value == ETradeType::Open) type = "open";
    if (value == ETradeType::Direct) type = "direct";
}

ETradeState TradeResponse::TradeState() const {
    const int32_t remaining = RemainingTime();
    if (status == "pending") return remaining <= 0 ? ETradeState::Closed : ETradeState::pending;
    if (status == "waiting") return remaining <= 0 ? ETradeState::Closed : ETradeState::waiting;
    if (status == "successful") return ETradeState::successful;
    // Rejected after a bid was accepted: the trade went through and then ended.
    if (status == "rejected") return accepted_bid_user_id.empty() ? ETradeState::Rejected : ETradeState::Closed;
    if (status == "closed" || status == "expired") return ETradeState::Closed;
    return ETradeState::pending;
}

bool TradeResponse::IsMyTrade(const std::string& user_id) const {
    return !user_id.empty() && user_info.user_id == user_id;
}

bool TradeResponse::IsMyBidAvailable(const std::string& user_id) const {
    // In a direct trade only the first bid counts, and it must also name cards the bidder asks
    // for; the user's id alone is not enough.
    if (TradeType() == ETradeType::Direct && !bids.empty())
        return bids.front().user_info.user_id == user_id && !bids.front().preferedCards.empty();
    for (const BidUserDetails& bid : bids)
        if (bid.user_info.user_id == user_id) return true;
    return false;
}

bool TradeResponse::IsMinOneBidAvailable() const { return !bids.empty() && !bids.front().preferedCards.empty(); }

// The pointer refers into bids, so it is valid only until that vector changes.
const BidUserDetails* TradeResponse::MyBidDetails(const std::string& userName) const {
    if (userName.empty()) return nullptr;
    for (const BidUserDetails& bid : bids)
        if (bid.user_info.user_id == userName) return &bid;
    return nullptr;
}

BidUserDetails* TradeResponse::MyBidDetails(const std::string& userName) {
    // Casting const away is allowed because this overload runs on a non-const object.
    return const_cast<BidUserDetails*>(std::as_const(*this).MyBidDetails(userName));
}

double TradeResponse::DateTimeToUnixTimestamp(std::chrono::system_clock::time_point dateTime) {
    return std::chrono::duration<double>(dateTime.time_since_epoch()).count();
}
