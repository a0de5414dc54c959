// The trade family beyond its table rows: which list each kind asks for, the
// two trade bodies, the copy ids of a bid, and the time stamp rules.

#include <optional>
#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "model/cards/CardsListExtensions.h"
#include "model/cards/FilterBody.h"
#include "model/trade/TradeRecords.h"

namespace {

using Json = platform::Json;
using test::FakeReply;
using CellType = ETradeCellType;
using SubTab = ETradeSubTabType;

// Checks the trade calls against a fake backend: the address and body each call sends, and how its
// reply reaches the callback. List runs one list request and turns the callback's arguments into a
// string, so a missing list reads "null" and an empty one "0". It takes the filter body by
// reference because the call writes the keyword into it, and the tests inspect that afterwards.
// The last test needs no backend; it builds cards with Copy and checks which copy ids are taken
// from them.
class TradeEndpoints : public SignedInEndpointFixture {
protected:
    std::vector<std::string> List(CellType kind, SubTab tab, FilterBody& body, const std::string& keyword = "") {
        return Run([&](auto report) {
            api->GetTradesList(kind, 0, 20, keyword, body, tab,
                               [report](bool ok, const std::optional<std::vector<TradeResponse>>& trades, SubTab t,
                                        const std::string& stamp) {
                                   report(Said(Flag(ok), trades ? std::to_string(trades->size()) : "null",
                                               static_cast<int>(t), "[" + stamp + "]"));
                               });
        });
    }
};

// The route is the path the fake backend answers on; the target is the same path with the query
// the call must add.
struct ListCase {
    CellType kind;
    SubTab tab;
    const char* route;
    const char* target;
};

// In these rows the tab matters only for Alerts, where All reads the new trades and Got and Need
// read the user's own. Featured uses the general list with one more parameter, and Details sends
// the same request as All.
TEST_F(TradeEndpoints, EachListKindAsksForItsOwnList) {
    const ListCase cases[] = {
        {CellType::All, SubTab::All, "/trade/v1/trade", "/trade/v1/trade?t=0&l=20&type=all"},
        {CellType::Featured, SubTab::Got, "/trade/v1/trade", "/trade/v1/trade?t=0&l=20&type=all&featured=true"},
        {CellType::Details, SubTab::Need, "/trade/v1/trade", "/trade/v1/trade?t=0&l=20&type=all"},
        {CellType::Alerts, SubTab::All, "/trade/v1/new_trade", "/trade/v1/new_trade?t=0&l=20&type=alert"},
        {CellType::Alerts, SubTab::Got, "/trade/v2/myTrades", "/trade/v2/myTrades?t=0&l=20"},
        {CellType::Alerts, SubTab::Need, "/trade/v2/myTrades", "/trade/v2/myTrades?t=0&l=20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        backend.On("PUT", c.route, FakeReply::Ok(Json::array()));
        // A fresh filter for each case keeps anything a call writes into it out of the next
        // request.
        FilterBody body;
        List(c.kind, c.tab, body);
        EXPECT_EQ(backend.Last().method, "PUT");
        EXPECT_EQ(backend.Last().target, c.target);
    }
}

// The keyword is no separate parameter of the request: it is put into the caller's filter, next to
// the level set here, and that filter is sent as the body. The caller's object is thus changed
// after the call.
TEST_F(TradeEndpoints, TheListKeywordIsWrittenIntoTheCallersQuery) {
    backend.On("PUT", "/trade/v1/trade", FakeReply::Ok(Json::array()));
    FilterBody body;
    body.attributes.level = 3;
    List(CellType::All, SubTab::All, body, "messi");
    EXPECT_EQ(body.attributes.keyword, "messi");
    EXPECT_EQ(backend.Last().body, platform::ToJson(body));
}

// An absent list and an empty one mean different things to the caller. A 200 without data and a
// 500 both give an empty list, told apart by the flag, while a 401 gives none at all. The time
// stamp is handed over as text in each case, refused or not, and the 1 before it is the tab Got.
TEST_F(TradeEndpoints, ListRepliesTellNoListFromAnEmptyOne) {
    struct Case {
        const char* name;
        FakeReply reply;
        std::string report;
        bool alert;
    };
    FakeReply noData = FakeReply::Status(200, "OK");
    noData.timestamp = "1700000001";
    FakeReply busy = FakeReply::Status(500, "busy");
    busy.timestamp = "1700000002";
    FakeReply loggedOut = FakeReply::Status(401, "expired");
    loggedOut.timestamp = "1700000003";
    const Case cases[] = {
        {"200 without data: an empty list", noData, "true 0 1 [1700000001]", false},
        {"500: an empty list", busy, "false 0 1 [1700000002]", true},
        {"401: no list", loggedOut, "false null 1 [1700000003]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.On("PUT", "/trade/v1/trade", c.reply);
        // The alert count is checked per case, so alerts from the one before must not add to it.
        alerts.clear();
        FilterBody body;
        EXPECT_EQ(List(CellType::All, SubTab::Got, body), std::vector<std::string>{c.report});
        EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
    }
}

// The friend id is optional, and an empty string is not the same as no value: "" is sent as an
// empty friend_id, while nullopt leaves the key out.
TEST_F(TradeEndpoints, AnEmptyFriendIdStillMakesADirectTrade) {
    backend.On("POST", "/trade/v1/trade", FakeReply::Ok(Json::object()));
    DirectTradeCreateModel model;
    model.user_level = 2;
    model.offered_cards = {"c1", "c2"};
    model.preferred_cards = {"m1"};
    model.expiry_time = 48;
    model.is_featured = true;
    // This part is the same in all three bodies. The message was never set on the model and is
    // still written, as an empty string.
    const std::string six = R"("user_level":2,"offered_cards":["c1","c2"],"preferred_cards":["m1"],)"
                            R"("expiry_time":48,"is_featured":true,"trade_message":"")";
    struct Case {
        std::optional<std::string> friendId;
        std::string body;
    };
    const Case cases[] = {
        {std::string(), R"({"attributes":{)" + six + R"(,"friend_id":""}})"},
        {std::string("f9"), R"({"attributes":{)" + six + R"(,"friend_id":"f9"}})"},
        {std::nullopt, R"({"attributes":{)" + six + "}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        model.friend_id = c.friendId;
        // The callback's result is not checked; what counts is the body the backend received.
        Run([&](auto report) { api->CreateTrade(model, [report](bool ok, const TradeResponse&) { report(Flag(ok)); }); });
        EXPECT_EQ(backend.Last().body, c.body);
    }
}

// Only the successful state reads from new_trade; waiting and Closed use the plain path. Both
// routes are answered with the same trade, so the callback looks alike either way and the target
// check is what tells them apart.
TEST_F(TradeEndpoints, ACompletedTradeIsReadFromTheNewTradePath) {
    backend.On("GET", "/trade/v1/new_trade/t1", FakeReply::Ok(Json{{"_id", "t1"}}));
    backend.On("GET", "/trade/v1/trade/t1", FakeReply::Ok(Json{{"_id", "t1"}}));
    const std::pair<ETradeState, const char*> cases[] = {{ETradeState::successful, "/trade/v1/new_trade/t1?type=alert"},
                                                         {ETradeState::waiting, "/trade/v1/trade/t1?type=alert"},
                                                         {ETradeState::Closed, "/trade/v1/trade/t1?type=alert"}};
    for (const auto& [state, target] : cases) {
        SCOPED_TRACE(target);
        auto calls = Run([&](auto report) {
            api->GetTradeDetails("t1", state, [report](bool ok, const TradeResponse& trade, const std::string&) {
                report(Said(Flag(ok), trade._id));
            });
        });
        EXPECT_EQ(calls, std::vector<std::string>{"true t1"});
        EXPECT_EQ(backend.Last().target, target);
    }
}

// The stamp decides over the clock and, if it is unreadable, over the result. 1700000123456 is
// divided by 1000 and loses its last three digits, giving 1700000123. An empty text is accepted
// and changes nothing, but "12:00" turns a 200 into a failure, without an alert.
TEST_F(TradeEndpoints, TimeStampTextRules) {
    struct Case {
        const char* name;
        Json timestamp;
        std::string report;
        int32_t clock;
    };
    const Case cases[] = {
        {"seconds", "1700000123", "true", 1700000123},
        {"milliseconds are divided", "1700000123456", "true", 1700000123},
        {"empty leaves the clock", "", "true", 5},
        {"not a number fails even a 200", "12:00", "false", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReply reply = FakeReply::Ok();
        reply.timestamp = c.timestamp;
        backend.On("PUT", "/trade/v2/new_trade/t1/bid/b1/accept", reply);
        // Starting from 5 instead of 0 tells a clock that was left alone from one that was set to
        // zero.
        api->currentTimestamp = 5;
        alerts.clear();
        auto calls = Run([&](auto report) { api->AcceptBid("t1", "b1", [report](bool ok) { report(Flag(ok)); }); });
        EXPECT_EQ(calls, std::vector<std::string>{c.report});
        EXPECT_EQ(api->currentTimestamp, c.clock);
        EXPECT_TRUE(alerts.empty());
    }
}

// The reply is a readable trade, but its bids are empty, so there is no bid id to hand over. The
// callback gets false and an empty id despite the 200.
TEST_F(TradeEndpoints, ATourBidReplyWithoutABidIsAFailureWithoutAnAlert) {
    backend.On("POST", "/trade/v1/onboarding/t1/bid", FakeReply::Ok(Json{{"_id", "t1"}, {"bids", Json::array()}}));
    auto calls = Run([&](auto report) {
        api->CreateOnboardBid("t1", {}, false, [report](bool ok, const std::string& bid) { report(Said(Flag(ok), "[" + bid + "]")); });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"false []"});
    EXPECT_TRUE(alerts.empty());
}

// Builds a card with just the fields that matter for choosing copy ids. Each entry in locks
// becomes a lock record of kind "trade" with an empty last field.
Card Copy(std::string cId, std::string cmId, std::vector<std::string> copies = {}, std::vector<std::string> locks = {}) {
    Card card;
    card.c_id = std::move(cId);
    card.cmId = std::move(cmId);
    card.c_ids = std::move(copies);
    for (auto& id : locks) card.locked_c_ids.push_back(LockCardId{id, "trade", ""});
    return card;
}

// The sources are tried in a fixed order: all locked ids, else the first of the copies, else the
// card's own id, else the catalogue id. In the last row the first card gives c1, the second gives
// its locks c1 and c3 but not its own c2, and the third gives c2. Dropping the repeated c1 leaves
// c1, c3, c2, in order of first appearance.
TEST(CardsListExtensions, CopyIdsOfOfferedCards) {
    struct Case {
        const char* name;
        std::vector<Card> cards;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"no cards", {}, {}},
        {"each lock of a locked card", {Copy("c1", "m1", {"x"}, {"l1", "l2"})}, {"l1", "l2"}},
        {"the first copy", {Copy("c1", "m1", {"x1", "x2"})}, {"x1"}},
        {"the card's own copy", {Copy("c1", "m1")}, {"c1"}},
        {"the catalogue id without a copy", {Copy("", "m1")}, {"m1"}},
        {"repeats keep the first", {Copy("c1", "m1"), Copy("c2", "m2", {}, {"c1", "c3"}), Copy("c2", "m2")},
         {"c1", "c3", "c2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardsListExtensions::GetCardIds(c.cards), c.ids);
    }
}

}  // namespace
