#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/cards/Card.h"
#include "model/BaseResponse.h"
#include "model/account/UserRecords.h"
#include "platform/json/JsonRecord.h"

// The trade wire records: trades, bids, their owners, the bodies that create
// trades and bids, and the replies that carry them. Keys are the backend's,
// letter for letter (`preferedCards`, `__v`).

// Value 3 is spelled as the backend's vocabulary spells it.
enum class ETradeState : int32_t {
    pending = 1,
    waiting = 2,
    Accpeted = 3,
    Acknowledge = 4,
    Rejected = 5,
    Closed = 6,
    successful = 7,
};

enum class ETradeType : int32_t { Open = 0, Direct = 1, All = 2 };

// The owner of a trade.
struct TradeUserDetails : BaseUserDetails {
    int32_t cards_count = 0;
    Score score;
};
JSON_RECORD_EXTENDS(TradeUserDetails, BaseUserDetails, cards_count, score)

// One bid on a trade, or the partner of a direct trade.
struct BidUserDetails : BaseUserDetails {
    std::string _id;  // the bid id
    std::string trade_id;
    std::string created_date;
    int32_t cards_count = 0;
    std::string status;  // "pending", "waiting", "successful", "rejected", "closed"
    Score scores;
    BaseUserDetails user_info;  // the bidder
    std::vector<Card> preferedCards;   // what the bidder asks for
    std::vector<Card> proposed_cards;  // what the bidder gives

    BidUserDetails() = default;
    // A bid standing for a user: the bidder's id, nick name and picture.
    BidUserDetails(std::string username, std::string name, std::string image_name);

    const std::string& BidId() const { return _id; }
    // The bid's state, given its trade's remaining time in seconds.
    ETradeState TradeState(int32_t remainingTime) const;
};
JSON_RECORD_EXTENDS(BidUserDetails, BaseUserDetails, _id, trade_id, created_date, cards_count, status, scores,
                    user_info, preferedCards, proposed_cards)

// One trade.
struct TradeResponse {
    std::string _id;
    std::string type;  // "open" or "direct"
    int32_t expires_in = 0;
    int32_t created_at = 0;
    int32_t updated_at = 0;  // paging cursor of the my-trades lists
    int32_t expires_at = 0;  // paging cursor of the all and featured lists
    std::string status;
    int32_t offered_cards_count = 0;
    TradeUserDetails user_info;
    std::string image_url;
    std::string thumb_image_url;
    int32_t bids_count = 0;
    bool placed_bid = false;
    std::vector<Card> offered_cards;
    std::vector<Card> preferred_cards;
    std::vector<BidUserDetails> bids;
    BidUserDetails friend_details;
    std::string accepted_bid_user_id;
    bool is_modified = false;
    bool is_featured = false;
    std::string trade_message;
    int32_t timestamp = 0;  // server seconds that expires_at is measured against; set by the screens
    int32_t card_status = 0;

    // Seconds to expires_at from timestamp; negative once expired.
    int32_t RemainingTime() const { return expires_at - timestamp; }
    float TimeLeft() const { return static_cast<float>(RemainingTime()); }
    // Direct only for the exact word "direct".
    ETradeType TradeType() const;
    // All leaves the word as it is.
    void TradeType(ETradeType value);
    // Derived from the status word and the remaining time.
    ETradeState TradeState() const;
    void SetTradeState(const std::string& statusType) { status = statusType; }
    // Never true for an empty id: a record not loaded yet owns nothing.
    bool IsMyTrade(const std::string& user_id) const;
    bool IsTradeMsgAvailble() const { return !trade_message.empty(); }
    bool IsFeatured() const { return is_featured; }
    bool IsMyBidAvailable(const std::string& user_id) const;
    bool IsMinOneBidAvailable() const;
    // The first bid of that user; none for an empty id.
    const BidUserDetails* MyBidDetails(const std::string& userName) const;
    BidUserDetails* MyBidDetails(const std::string& userName);
    // Seconds since 1970-01-01 00:00:00 UTC.
    static double DateTimeToUnixTimestamp(std::chrono::system_clock::time_point dateTime);

    const std::string& TradeId() const { return _id; }
    const TradeUserDetails& TradeUser() const { return user_info; }
    const std::vector<BidUserDetails>& Bids() const { return bids; }
    const std::vector<Card>& ProposedCards() const { return offered_cards; }
    const std::vector<Card>& PreferredCards() const { return preferred_cards; }
};
JSON_RECORD(TradeResponse, _id, type, expires_in, created_at, updated_at, expires_at, status, offered_cards_count,
            user_info, image_url, thumb_image_url, bids_count, placed_bid, offered_cards, preferred_cards, bids,
            friend_details, accepted_bid_user_id, is_modified, is_featured, trade_message, timestamp, card_status)

// A trade as the details screen once named it; nothing of its own.
struct TradeDetailsModel : TradeResponse {};

struct TradesListResponseModel : BaseResponse {
    std::vector<TradeResponse> data;
};
JSON_RECORD_EXTENDS(TradesListResponseModel, BaseResponse, data)

struct TradeDetailsResponseModel : BaseResponse {
    TradeResponse data;
};
JSON_RECORD_EXTENDS(TradeDetailsResponseModel, BaseResponse, data)

struct TradeCreateResponseModel : BaseResponse {
    TradeResponse data;
};
JSON_RECORD_EXTENDS(TradeCreateResponseModel, BaseResponse, data)

// A bid as the tour's bid reply gives it.
struct Bid {
    std::string _id;
    std::string trade_id;
    std::string user_id;
    std::string created_date;
    int32_t __v = 0;
    std::string status;
    std::vector<std::string> proposed_cards;  // card ids
};
JSON_RECORD(Bid, _id, trade_id, user_id, created_date, __v, status, proposed_cards)

// The trade as the tour's bid reply gives it; its times are text.
struct TradeResponseData {
    std::string _id;
    std::string user_id;
    std::string type;
    std::string friend_id;
    int32_t expires_in = 0;
    std::string created_at;
    std::string updated_at;
    std::string expires_at;
    int32_t user_level = 0;
    int32_t __v = 0;
    std::vector<std::string> bid_user_ids;
    bool is_modified = false;
    std::string status;
    std::vector<Card> preferred_cards;
    std::vector<Card> offered_cards;
    std::vector<Bid> bids;
};
JSON_RECORD(TradeResponseData, _id, user_id, type, friend_id, expires_in, created_at, updated_at, expires_at,
            user_level, __v, bid_user_ids, is_modified, status, preferred_cards, offered_cards, bids)

struct OnboardTradeResponse {
    int32_t status = 0;
    std::string message;
    std::string timestamp;
    TradeResponseData data;
};
JSON_RECORD(OnboardTradeResponse, status, message, timestamp, data)

// ---- Request bodies ----

struct OpenTradeCreateModel {
    int32_t user_level = 0;
    std::vector<std::string> offered_cards;    // ids of the user's copies given
    std::vector<std::string> preferred_cards;  // ids of the cards wanted
    int32_t expiry_time = 0;                   // listing duration, hours
    bool is_featured = false;
    std::string trade_message;
};
JSON_RECORD(OpenTradeCreateModel, user_level, offered_cards, preferred_cards, expiry_time, is_featured, trade_message)

// Both kinds of trade are composed in this one record; a set friend_id (an
// empty one included) makes it a direct trade.
struct DirectTradeCreateModel : OpenTradeCreateModel {
    std::optional<std::string> friend_id;
};
JSON_RECORD_EXTENDS(DirectTradeCreateModel, OpenTradeCreateModel, friend_id)

// {"attributes": the six open-trade keys}: no friend_id key at all.
struct OpenTradeCreateAttributesBody {
    OpenTradeCreateModel attributes;

    OpenTradeCreateAttributesBody() = default;
    explicit OpenTradeCreateAttributesBody(const DirectTradeCreateModel& model)
        : attributes(static_cast<const OpenTradeCreateModel&>(model)) {}
};
JSON_RECORD(OpenTradeCreateAttributesBody, attributes)

// {"attributes": the six keys, then friend_id}.
struct DirectTradeCreateAttributesBody {
    DirectTradeCreateModel attributes;

    DirectTradeCreateAttributesBody() = default;
    explicit DirectTradeCreateAttributesBody(DirectTradeCreateModel model) : attributes(std::move(model)) {}
};
JSON_RECORD(DirectTradeCreateAttributesBody, attributes)

struct CreateBidBodyAttributes {
    std::vector<std::string> proposed_cards;
};
JSON_RECORD(CreateBidBodyAttributes, proposed_cards)

struct CreateBidBody {
    CreateBidBodyAttributes attributes;

    CreateBidBody() = default;
    explicit CreateBidBody(std::vector<std::string> cardIds) { attributes.proposed_cards = std::move(cardIds); }
};
JSON_RECORD(CreateBidBody, attributes)
