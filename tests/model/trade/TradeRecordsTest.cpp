// The state rules of trades and bids, the trade kind and the user's own bid.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "model/trade/TradeRecords.h"

namespace {

// One input for both records: a trade and a bid get the same status word and remaining seconds,
// with the state expected of each. The accepted bidder reaches the trade alone.
struct StateRow {
    // Becomes the suffix of the test's name, so it must be unique in the suite and contain no
    // blanks.
    const char* name;
    const char* status;
    int32_t remaining;
    const char* acceptedBidUser;
    ETradeState trade;
    ETradeState bid;
};

class StateRules : public ::testing::TestWithParam<StateRow> {};

TEST_P(StateRules, TradesAndBidsDeriveTheirStateFromTheWordAndTheClock) {
    const StateRow& row = GetParam();
    TradeResponse trade;
    trade.status = row.status;
    // The remaining time is expires_at minus timestamp, so a row with -50 gets an expiry of 4950.
    // The base is not 0, because a trade without its timestamp is a case of its own, tested
    // further down.
    trade.timestamp = 5000;
    trade.expires_at = 5000 + row.remaining;
    trade.accepted_bid_user_id = row.acceptedBidUser;
    EXPECT_EQ(trade.TradeState(), row.trade);
    BidUserDetails bid;
    bid.status = row.status;
    // A bid holds no clock here, so the caller passes the remaining seconds in.
    EXPECT_EQ(bid.TradeState(row.remaining), row.bid);
}

// Expiry includes zero: 0 seconds left is Closed, 1 second is still pending. The clock affects
// only the exact words "pending" and "waiting"; "successful" stands at -50, and unknown or empty
// words read as pending even at -10. Trade and bid part in two rows: a rejected trade that has an
// accepted bidder is Closed while the bid stays Rejected, and "expired" closes a trade but is an
// unknown word to a bid.
INSTANTIATE_TEST_SUITE_P(
    Words, StateRules,
    ::testing::Values(StateRow{"PendingAtExpiry", "pending", 0, "", ETradeState::Closed, ETradeState::Closed},
                      StateRow{"PendingOneSecondBefore", "pending", 1, "", ETradeState::pending, ETradeState::pending},
                      StateRow{"WaitingRunning", "waiting", 60, "", ETradeState::waiting, ETradeState::waiting},
                      StateRow{"WaitingExpired", "waiting", -1, "", ETradeState::Closed, ETradeState::Closed},
                      StateRow{"SuccessfulAfterExpiry", "successful", -50, "", ETradeState::successful,
                               ETradeState::successful},
                      StateRow{"RejectedWithoutAcceptedBidder", "rejected", 60, "", ETradeState::Rejected,
                               ETradeState::Rejected},
                      StateRow{"RejectedAfterAnAcceptedBidder", "rejected", 60, "u2", ETradeState::Closed,
                               ETradeState::Rejected},
                      StateRow{"Closed", "closed", 60, "", ETradeState::Closed, ETradeState::Closed},
                      StateRow{"ExpiredIsNoBidWord", "expired", 60, "", ETradeState::Closed, ETradeState::pending},
                      StateRow{"UpperCaseIsUnknown", "PENDING", -10, "", ETradeState::pending, ETradeState::pending},
                      StateRow{"UnsetIsPending", "", -10, "", ETradeState::pending, ETradeState::pending}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TradeRecords, ATradeWithoutItsServerTimeNeverExpires) {
    TradeResponse trade;
    trade.status = "pending";
    trade.expires_at = 100;
    // With no timestamp set, nothing is subtracted and the full 100 remains.
    EXPECT_EQ(trade.RemainingTime(), 100);
    EXPECT_EQ(trade.TradeState(), ETradeState::pending);
    // Now 100 - 150 gives -50, so the same pending trade turns Closed.
    trade.timestamp = 150;
    EXPECT_EQ(trade.TimeLeft(), -50.0f);
    EXPECT_EQ(trade.TradeState(), ETradeState::Closed);
    // The remaining time is still -50, which shows that the word "successful" wins over the clock.
    trade.SetTradeState("successful");
    EXPECT_EQ(trade.TradeState(), ETradeState::successful);
}

TEST(TradeRecords, TheKindReadsDirectOnlyForItsExactWordAndAllWritesNothing) {
    TradeResponse trade;
    // An unset type reads as Open, and so does "Direct" below, because the comparison minds case.
    EXPECT_EQ(trade.TradeType(), ETradeType::Open);
    trade.type = "Direct";
    EXPECT_EQ(trade.TradeType(), ETradeType::Open);
    trade.TradeType(ETradeType::Direct);
    EXPECT_EQ(trade.type, "direct");
    EXPECT_EQ(trade.TradeType(), ETradeType::Direct);
    // All has no word of its own, so the setter leaves the type as it was, here "direct".
    trade.TradeType(ETradeType::All);
    EXPECT_EQ(trade.type, "direct");
    trade.TradeType(ETradeType::Open);
    EXPECT_EQ(trade.type, "open");
}

// Makes a bid with an id derived from its user, such as "bid-me". One default entry in
// preferedCards is enough for the trade to see the bid as asking for cards.
BidUserDetails BidBy(const std::string& user, bool wantsCards) {
    BidUserDetails bid("", "", "");
    bid.user_info.user_id = user;
    bid._id = "bid-" + user;
    if (wantsCards) bid.preferedCards.resize(1);
    return bid;
}

// A trade's type and bids, with whether the user "me" counts as having a bid on it.
struct MyBidRow {
    const char* name;
    const char* type;
    std::vector<BidUserDetails> bids;
    bool mine;
};

class MyBid : public ::testing::TestWithParam<MyBidRow> {};

TEST_P(MyBid, TheUsersBidCountsByTheTradesKind) {
    TradeResponse trade;
    trade.type = GetParam().type;
    trade.bids = GetParam().bids;
    EXPECT_EQ(trade.IsMyBidAvailable("me"), GetParam().mine);
}

// A direct trade looks at its first bid only, which must be the user's and ask for cards; "me" in
// second place does not count. An open trade searches all its bids and ignores the cards, so there
// "me" counts in second place even when asking for nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MyBid,
    ::testing::Values(MyBidRow{"DirectOwnBidAskingForCards", "direct", {BidBy("me", true)}, true},
                      MyBidRow{"DirectOwnBidAskingForNothing", "direct", {BidBy("me", false)}, false},
                      MyBidRow{"DirectSomeoneElsesFirst", "direct", {BidBy("x", true), BidBy("me", true)}, false},
                      MyBidRow{"DirectWithoutBids", "direct", {}, false},
                      MyBidRow{"OpenOwnBidAmongOthers", "open", {BidBy("x", true), BidBy("me", false)}, true},
                      MyBidRow{"OpenOthersOnly", "open", {BidBy("x", true)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TradeRecords, OwnTradeAndOwnBidNeverMatchAnEmptyId) {
    TradeResponse trade;
    EXPECT_FALSE(trade.IsMyTrade(""));  // an owner without id, a user not loaded
    EXPECT_EQ(trade.MyBidDetails("me"), nullptr);
    // The bid without a user id stands first, so a plain comparison with "" would find it; the
    // lookup must refuse an empty id before comparing.
    trade.bids = {BidBy("", true), BidBy("me", true)};
    EXPECT_EQ(trade.MyBidDetails(""), nullptr);
    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(trade.MyBidDetails("me"), nullptr);
    EXPECT_EQ(trade.MyBidDetails("me")->BidId(), "bid-me");
    trade.user_info.user_id = "me";
    EXPECT_TRUE(trade.IsMyTrade("me"));
    // User ids are compared with case.
    EXPECT_FALSE(trade.IsMyTrade("Me"));
}

TEST(TradeRecords, AtLeastOneBidMeansTheFirstBidAsksForCards) {
    TradeResponse trade;
    EXPECT_FALSE(trade.IsMinOneBidAvailable());
    // The second bid asks for cards but the first does not, so the answer is false: only the first
    // bid is read, and a non-empty list is not enough.
    trade.bids = {BidBy("x", false), BidBy("y", true)};
    EXPECT_FALSE(trade.IsMinOneBidAvailable());
    trade.bids = {BidBy("y", true)};
    EXPECT_TRUE(trade.IsMinOneBidAvailable());
    EXPECT_FALSE(trade.IsTradeMsgAvailble());
    trade.trade_message = "hi";
    EXPECT_TRUE(trade.IsTradeMsgAvailble());
}

TEST(TradeRecords, ABidForAUserCarriesItAsTheBidder) {
    // The arguments are id, nick name and picture, in that order. All three are strings, so the
    // compiler would not notice a swap.
    BidUserDetails bid("u7", "Ana", "ana.png");
    EXPECT_EQ(bid.user_info.user_id, "u7");
    EXPECT_EQ(bid.user_info.nick_name, "Ana");
    EXPECT_EQ(bid.user_info.profile_picture, "ana.png");
    EXPECT_TRUE(bid.preferedCards.empty());
    EXPECT_TRUE(bid.proposed_cards.empty());
}

TEST(TradeRecords, DatesBecomeUnixSecondsInUniversalTime) {
    using namespace std::chrono;
    // sys_days counts in UTC, so the device's time zone plays no part. 2020-01-02 is day 18263,
    // and 18263 * 86400 + 3 * 3600 = 1577934000.
    const auto date = sys_days{year{2020} / 1 / 2} + hours{3};
    EXPECT_DOUBLE_EQ(TradeResponse::DateTimeToUnixTimestamp(date), 1577934000.0);
}

}  // namespace
