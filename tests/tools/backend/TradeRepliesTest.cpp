/*
 * Runs the backend's trade routes through whole trades: making, listing, bidding, answering,
 * withdrawing, expiry, and the holds these put on card copies. Requests go out with a user's
 * token, while WithState looks straight into the server, so replies can be compared with what is
 * really stored. A copy's hold is a kind and an id, both empty when the copy is free. Short names
 * such as c1 are resolved to free copies at the moment of the call, so the same name means another
 * copy once the first is held. Time moves only when a test adds to now_.
 */
#include "BackendFixture.h"

#include <algorithm>
#include <functional>
#include <set>

#include "tools/backend/BackendServer.h"

namespace backendtest {
namespace {

using platform::Json;

// Helpers that return a value check with EXPECT, because ASSERT needs a void function. A failed
// helper therefore still returns, often with an empty id, and the tests assert on ids they go on
// to use.
class TradeRepliesTest : public BackendFixture {
protected:
    // "cN" stands for the demo user's N-th free copy, "gN" for the seeded guest's;
    // other names are passed on as they are.
    std::string Real(const std::string& name) {
        // A name led by c or g needs a number after that letter, because std::stoi throws when no
        // digits follow. "c2" gives the demo user's copy number 2, "g1" the seeded guest's number
        // 1.
        const bool demo = name.size() > 1 && name[0] == 'c', guest = name.size() > 1 && name[0] == 'g';
        if (!demo && !guest) return name;
        const size_t n = static_cast<size_t>(std::stoi(name.substr(1)));
        const std::string id = FreeCopy(demo ? kDemoUserId : kGuestUserId, n);
        // An empty id means that the user has fewer free copies than the number asks for.
        EXPECT_FALSE(id.empty()) << name;
        return id;
    }
    Json RealIds(const Json& names) {
        Json ids = Json::array();
        // Entries that are not strings go through unchanged, and the order of the names is kept.
        for (const Json& n : names) ids.push_back(n.is_string() ? Json(Real(n.get<std::string>())) : n);
        return ids;
    }
    // The id of a catalogue card, not of a copy, for requests that must fail because nobody owns
    // such an id.
    std::string CatalogueId() {
        std::string id;
        server_->WithState([&](backend::BackendState& state) { id = state.cards.metas.front().id; });
        return id;
    }
    // Where a copy is now: its owner and its hold.
    std::string OwnerOf(const std::string& copyId, std::string* lock = nullptr) {
        // Searches all albums and gives an empty owner when no one has the copy. In that case lock
        // is not written and keeps the value of an earlier call, so a test that reuses the
        // variable should check the owner too.
        std::string owner;
        server_->WithState([&](backend::BackendState& state) {
            for (const auto& [user, copies] : state.cards.owned)
                for (const auto& copy : copies)
                    if (copy.id == copyId) {
                        owner = user;
                        // Kind and id are joined by a colon: a free copy reads ":", one put up in
                        // a trade reads "trade:" and the trade's id.
                        if (lock) *lock = copy.lockKind + ":" + copy.lockId;
                    }
        });
        return owner;
    }
    // A list as the app asks for it: PUT with the filter body.
    Sent List(const std::string& path, const std::string& token) {
        return Call("PUT", path, token, Json{{"attributes", {{"keyword", ""}}}});
    }
    // Offers the demo user's first free copy unless told otherwise, so repeated calls put up a new
    // copy each time. Another user's token needs its own list, since a caller can only offer
    // copies it owns. A refusal records a failure and returns an empty id.
    std::string OpenTrade(const std::string& token, Json offered = Json::array({"c1"})) {
        Sent sent = Call("POST", "/trade/v1/trade", token,
                         {{"attributes",
                           {{"user_level", 1},
                            {"offered_cards", RealIds(offered)},
                            {"preferred_cards", Json::array({"cm00009"})},
                            {"expiry_time", 24},
                            {"is_featured", false},
                            {"trade_message", "hi"}}}});
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json["data"].value("_id", "");
    }
    // The name is resolved while the body is built, not when it is sent. In a table of cases the
    // copy is thus chosen before the first case runs.
    Json Bid(const char* card) { return {{"attributes", {{"proposed_cards", Json::array({Real(card)})}}}}; }
    // Keeps the order of the reply, so comparing the result with a list checks the sorting as well
    // as the content.
    static std::vector<std::string> Ids(const Sent& list) {
        std::vector<std::string> ids;
        for (const Json& t : list.json["data"]) ids.push_back(t["_id"]);
        return ids;
    }
};

TEST_F(TradeRepliesTest, AnOpenTradeIsListedBidOnAndAccepted) {
    // Resolved before anything is held. OpenTrade below then picks this same c1, while asking for
    // c1 after it would name another copy.
    const std::string offered = Real("c1"), first = Real("g1"), second = Real("g2");
    const std::string id = OpenTrade(kDemoToken);
    ASSERT_FALSE(id.empty());
    Sent details = Call("GET", "/trade/v1/trade/" + id + "?type=alert", kDemoToken);
    ASSERT_EQ(details.Status(), 200) << details.body;
    const Json& trade = details.json["data"];
    EXPECT_EQ(trade["type"], "open");
    EXPECT_EQ(trade["status"], "pending");
    // 24 hours are 86400 seconds. The clock has not moved since the trade was made, so expires_in
    // is still the full span.
    EXPECT_EQ(trade["expires_at"], kStart + 24 * 3600);
    EXPECT_EQ(trade["expires_in"], 24 * 3600);
    EXPECT_EQ(trade["offered_cards"][0]["_id"], offered);
    EXPECT_EQ(trade["preferred_cards"][0]["_id"], "cm00009");
    EXPECT_EQ(trade["user_info"]["user_id"], kDemoUserId);
    EXPECT_EQ(trade["trade_message"], "hi");

    // Others see it among all trades; its owner does not.
    EXPECT_EQ(Ids(List("/trade/v1/trade?t=0&l=10&type=all", kGuestToken)), std::vector<std::string>{id});
    EXPECT_TRUE(Ids(List("/trade/v1/trade?t=0&l=10&type=all", kDemoToken)).empty());
    // The trade was made with is_featured false, so the featured filter leaves nothing.
    EXPECT_TRUE(Ids(List("/trade/v1/trade?t=0&l=10&type=all&featured=true", kGuestToken)).empty());

    // Takes a real id instead of a short name. The retry must repeat the very same card, and g1
    // would mean another copy as soon as the first bid holds one.
    auto bid = [&](const std::string& card) {
        return Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, {{"attributes", {{"proposed_cards", {card}}}}});
    };
    ASSERT_EQ(bid(first).Status(), 200);
    // A retry of the first bid gets its answer again and places nothing more.
    EXPECT_EQ(bid(first).Status(), 200);
    // Other cards replace the bid: the first card is free again.
    EXPECT_EQ(bid(second).Status(), 200);
    std::string lock;
    EXPECT_EQ(OwnerOf(first, &lock), kGuestUserId);
    EXPECT_EQ(lock, ":");
    EXPECT_EQ(OwnerOf(second, &lock), kGuestUserId);
    // A bid's hold carries the id of the trade, not of the bid, so both sides of a trade are found
    // under one id.
    EXPECT_EQ(lock, "bid:" + id);
    EXPECT_EQ(OwnerOf(offered, &lock), kDemoUserId);
    EXPECT_EQ(lock, "trade:" + id);
    Sent alerts = List("/trade/v1/new_trade?t=0&l=10&type=alert", kDemoToken);
    ASSERT_EQ(Ids(alerts), std::vector<std::string>{id});
    const Json& listed = alerts.json["data"][0];
    // Three bids were sent, but the repeated one and the replaced one do not add up: a user has
    // one live bid on a trade.
    EXPECT_EQ(listed["bids_count"], 1);
    // placed_bid depends on who asks: false for the owner here, true for the guest that made the
    // bid further down.
    EXPECT_EQ(listed["placed_bid"], false);
    EXPECT_EQ(listed["is_modified"], true);
    const Json& placed = listed["bids"][0];
    EXPECT_EQ(placed["user_id"], kGuestUserId);
    EXPECT_EQ(placed["status"], "waiting");
    // A live bid also moves the trade itself from pending to waiting.
    EXPECT_EQ(listed["status"], "waiting");
    EXPECT_EQ(placed["proposed_cards"][0]["_id"], second);
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kGuestToken).json["data"]["placed_bid"], true);

    const std::string bidId = placed["_id"];
    // Only the owner of the trade may answer, so this goes out with the demo user's token.
    Sent accepted = Call("PUT", "/trade/v2/new_trade/" + id + "/bid/" + bidId + "/accept", kDemoToken);
    ASSERT_EQ(accepted.Status(), 200) << accepted.body;
    Sent done = Call("GET", "/trade/v1/new_trade/" + id + "?type=alert", kGuestToken);
    EXPECT_EQ(done.json["data"]["status"], "successful");
    EXPECT_EQ(done.json["data"]["accepted_bid_user_id"], kGuestUserId);
    EXPECT_EQ(done.json["data"]["bids"][0]["status"], "successful");
    EXPECT_TRUE(Ids(List("/trade/v1/trade?t=0&l=10&type=all", kGuestToken)).empty());
    // Both sides moved, each free in its new album; the copies show in the settled trade.
    EXPECT_EQ(OwnerOf(offered, &lock), kGuestUserId);
    EXPECT_EQ(lock, ":");
    EXPECT_EQ(OwnerOf(second, &lock), kDemoUserId);
    EXPECT_EQ(lock, ":");
    EXPECT_EQ(done.json["data"]["offered_cards"][0]["_id"], offered);
    // The settled trade still lists the copy on the offered side, but u_id already names its new
    // owner.
    EXPECT_EQ(done.json["data"]["offered_cards"][0]["u_id"], kGuestUserId);
}

TEST_F(TradeRepliesTest, ListsPageByTheirCursor) {
    std::vector<std::string> made;
    for (int i = 0; i < 3; ++i) {
        // Each round offers a different copy, because the c1 of the round before is now held by
        // its trade.
        made.push_back(OpenTrade(kDemoToken));
        now_ += 10;  // later trades expire later and changed later
    }
    Sent first = List("/trade/v1/trade?t=0&l=2&type=all", kGuestToken);
    ASSERT_EQ(Ids(first), (std::vector<std::string>{made[0], made[1]}));
    // The open list runs by rising expiry, and the last row's expires_at is the cursor for the
    // next page. The trades end at 86400, 86410 and 86420 seconds after the start, so a cursor at
    // the second leaves just the third.
    const int64_t cursor = first.json["data"][1]["expires_at"];
    EXPECT_EQ(Ids(List("/trade/v1/trade?t=" + std::to_string(cursor) + "&l=2&type=all", kGuestToken)),
              std::vector<std::string>{made[2]});
    // The owner's running trades: last changed first.
    Sent mine = List("/trade/v1/new_trade?t=0&l=2&type=alert", kDemoToken);
    ASSERT_EQ(Ids(mine), (std::vector<std::string>{made[2], made[1]}));
    // The owner's list runs the other way, by falling updated_at, so its cursor asks for trades
    // changed earlier than the last row. After the second trade only the first is left.
    const int64_t changed = mine.json["data"][1]["updated_at"];
    EXPECT_EQ(Ids(List("/trade/v1/new_trade?t=" + std::to_string(changed) + "&l=2&type=alert", kDemoToken)),
              std::vector<std::string>{made[0]});

    // A withdrawn trade is closed, and so is the bid on it; the owner finds it among the rejected.
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + made[1] + "/bid", kGuestToken, Bid("g1")).Status(), 200);
    // The bid is placed just before the withdrawal, so that closing the trade has a live bid to
    // close with it.
    ASSERT_EQ(Call("DELETE", "/trade/v1/trade/" + made[1] + "/delete", kDemoToken).Status(), 200);
    const Json withdrawn = Call("GET", "/trade/v1/trade/" + made[1], kDemoToken).json["data"];
    EXPECT_EQ(withdrawn["status"], "closed");
    EXPECT_EQ(withdrawn["bids"][0]["status"], "closed");
    EXPECT_EQ(Ids(Call("GET", "/trade/v2/myTrades/rejected?t=0&l=10", kDemoToken)), std::vector<std::string>{made[1]});
    EXPECT_TRUE(Ids(Call("GET", "/trade/v2/myTrades/rejected?t=0&l=10", kGuestToken)).empty());
}

TEST_F(TradeRepliesTest, RefusalsCarryAStatusAndAMessage) {
    const std::string id = OpenTrade(kDemoToken);
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g1")).Status(), 200);
    // The trade carries a live bid from here on, so the cases about answers and withdrawals reach
    // a bid that exists and fail for the reason they name.
    const std::string bidId = Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["bids"][0]["_id"];
    auto create = [](Json attributes) { return Json{{"attributes", attributes}}; };
    struct Case {
        const char* name;
        const char* method;
        std::string path;
        const char* token;
        Json body;
        int expected;
    };
    // The codes follow the kind of refusal: 400 for a request that makes no sense, 403 for a user
    // who may not do this, 404 for a trade or bid that is not there. The guest accepting its own
    // bid gets 403, the owner rejecting the bid "nope" gets 404.
    const Case cases[] = {
        {"no offered card", "POST", "/trade/v1/trade", kDemoToken, create({{"offered_cards", Json::array()}, {"expiry_time", 24}}), 400},
        {"no expiry", "POST", "/trade/v1/trade", kDemoToken, create({{"offered_cards", {"c1"}}, {"expiry_time", 0}}), 400},
        {"a card that is no id", "POST", "/trade/v1/trade", kDemoToken, create({{"offered_cards", {7}}, {"expiry_time", 24}}), 400},
        {"a direct trade with nobody", "POST", "/trade/v1/trade", kDemoToken,
         create({{"offered_cards", {"c1"}}, {"expiry_time", 24}, {"friend_id", ""}}), 400},
        {"an unreadable body", "POST", "/trade/v1/trade", kDemoToken, "not an object", 400},
        {"an unknown trade", "GET", "/trade/v1/trade/0123456789abcdef01234567", kDemoToken, nullptr, 404},
        {"a bid on one's own trade", "POST", "/trade/v1/new_trade/" + id + "/bid", kDemoToken, Bid("c2"), 400},
        {"a bid without cards", "POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken,
         Json{{"attributes", {{"proposed_cards", Json::array()}}}}, 400},
        {"an answer by the bidder", "PUT", "/trade/v2/new_trade/" + id + "/bid/" + bidId + "/accept", kGuestToken, nullptr, 403},
        {"an unknown bid", "PUT", "/trade/v2/new_trade/" + id + "/bid/nope/reject", kDemoToken, nullptr, 404},
        {"a withdrawal by another", "DELETE", "/trade/v1/trade/" + id + "/delete", kGuestToken, nullptr, 403},
        {"a bid withdrawn by the owner", "DELETE", "/trade/v1/trade/" + id + "/bid/" + bidId + "/delete", kDemoToken, nullptr, 403},
        {"an empty page", "PUT", "/trade/v1/trade?t=0&l=0&type=all", kGuestToken, Json::object(), 400},
        {"a page without a cursor", "PUT", "/trade/v1/trade?l=5&type=all", kGuestToken, Json::object(), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sent sent = Call(c.method, c.path, c.token, c.body);
        EXPECT_EQ(sent.Status(), c.expected) << sent.body;
        // The code has to agree in both places a reply carries it, and the message must have text
        // to show the user.
        EXPECT_EQ(sent.httpStatus, c.expected);
        EXPECT_FALSE(sent.json.value("message", "").empty());
    }
    // None of them changed the trade.
    const Json trade = Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"];
    // Still the one waiting bid from the setup, so none of the refused bids, answers or
    // withdrawals left a trace.
    EXPECT_EQ(trade["status"], "waiting");
    EXPECT_EQ(trade["bids_count"], 1);
}

// The tour's bid puts up the bidder's own copies like any bid, and only the
// trade's owner answers bids: the bot's trade has none, so the bid stays live.
TEST_F(TradeRepliesTest, TheToursBotTradeTakesABidOfOwnCopiesThatOnlyItsOwnerCouldAnswer) {
    // These two names hide the fixture's constants inside this test only. Helpers such as Real and
    // OwnerOf still use the fixture's, so Real("g1") below is a copy of the seeded guest and not
    // of this one.
    constexpr const char* kGuestToken = "seed-tour-token";  // a guest still in the tour
    constexpr const char* kGuestUserId = "5f1a0c0de0000000000000b2";
    const std::vector<std::string> mine = GiveCopies(kGuestToken, 2);
    ASSERT_EQ(mine.size(), 2u);
    Sent bot = Call("POST", "/onboarding/trade", kGuestToken);
    ASSERT_EQ(bot.Status(), 200) << bot.body;
    const std::string id = bot.json["data"]["_id"];
    // The bot's trade is a direct one with the tour guest as the friend, which is why the guest
    // can bid on it.
    EXPECT_EQ(bot.json["data"]["friend_details"]["user_id"], kGuestUserId);
    EXPECT_FALSE(bot.json["data"]["offered_cards"].empty());

    // Another's copy, or none at all, is no bid.
    for (const std::string& card : {Real("g1"), std::string("cm00001")}) {
        // Both are well-formed strings, but the first is a copy in another user's album and the
        // second a catalogue id that is no copy, so each gets 400.
        Sent refused = Call("POST", "/trade/v1/onboarding/" + id + "/bid", kGuestToken,
                            {{"attributes", {{"proposed_cards", Json::array({card})}}}});
        EXPECT_EQ(refused.Status(), 400) << card << ": " << refused.body;
    }
    Sent bid = Call("POST", "/trade/v1/onboarding/" + id + "/bid", kGuestToken,
                    {{"attributes", {{"proposed_cards", Json::array({mine[0]})}}}});
    ASSERT_EQ(bid.Status(), 200) << bid.body;
    EXPECT_TRUE(bid.json["data"]["created_at"].is_string());
    const std::string bidId = bid.json["data"]["bids"][0]["_id"];
    // In this reply the proposed cards are bare ids. The ordinary trade routes send records with
    // an _id instead.
    EXPECT_EQ(bid.json["data"]["bids"][0]["proposed_cards"][0], mine[0]);
    std::string lock;
    EXPECT_EQ(OwnerOf(mine[0], &lock), kGuestUserId);
    EXPECT_EQ(lock, "bid:" + id) << "the bid holds its copy";

    // Taken after the bid is placed, so the comparison below shows that the refused answers moved
    // nothing.
    const Holdings before = HoldingsOf(kGuestUserId);
    // Both answers come from the bidder, one through the v1 route and one through v2. The right to
    // answer belongs to the owner of the trade, so they get 403 whichever route is used.
    for (const std::string& answer : {"/trade/v1/trade/" + id + "/bid/" + bidId + "/accept?type=5",
                                      "/trade/v2/new_trade/" + id + "/bid/" + bidId + "/reject"}) {
        Sent own = Call("PUT", answer, kGuestToken);
        EXPECT_EQ(own.Status(), 403) << answer << ": " << own.body;
    }
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kGuestToken).json["data"]["status"], "waiting");
    EXPECT_EQ(HoldingsOf(kGuestUserId), before);
    EXPECT_EQ(Call("POST", "/onboarding/trade", kGuestToken).json["data"]["_id"], id) << "the same trade while it runs";
    // The tour's trade is the guest's own: no one else sees it.
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kDemoToken).Status(), 403);
    EXPECT_TRUE(CopiesInTwoPlaces().empty());
}

TEST_F(TradeRepliesTest, TheBotTradeIsReusedWhileItRunsAndRefusedAfterTheTour) {
    Sent first = Call("POST", "/onboarding/trade", "seed-tour-token");
    ASSERT_EQ(first.Status(), 200) << first.body;
    Sent again = Call("POST", "/onboarding/trade", "seed-tour-token");
    ASSERT_EQ(again.Status(), 200);
    // The second call finds the running trade and returns it, so an app that asks again does not
    // pile up trades.
    EXPECT_EQ(again.json["data"]["_id"], first.json["data"]["_id"]);
    // Full catalogue cards, not bare ids.
    EXPECT_FALSE(first.json["data"]["offered_cards"][0].value("nm", "").empty());
    now_ += 25 * 3600;  // the first has ended
    Sent later = Call("POST", "/onboarding/trade", "seed-tour-token");
    ASSERT_EQ(later.Status(), 200);
    // Reuse ends with the trade: once the clock has passed its end, the same call makes a new
    // trade with a new id.
    EXPECT_NE(later.json["data"]["_id"], first.json["data"]["_id"]);
    EXPECT_EQ(Call("POST", "/onboarding/trade", kDemoToken).Status(), 400);  // a finished tour
}

TEST_F(TradeRepliesTest, ATradeWaitsWhileALiveBidRemainsAndAnExpiredOneTakesNoAnswer) {
    const std::string id = OpenTrade(kDemoToken);
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g1")).Status(), 200);
    // Fetches the trade anew on each call, so the checks below see the state after the latest
    // request and not a kept reply.
    auto trade = [&] { return Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]; };
    EXPECT_EQ(trade()["status"], "waiting");
    const std::string bidId = trade()["bids"][0]["_id"];
    ASSERT_EQ(Call("DELETE", "/trade/v1/trade/" + id + "/bid/" + bidId + "/delete", kGuestToken).Status(), 200);
    EXPECT_EQ(trade()["status"], "pending");
    // A withdrawn bid leaves the count and the trade falls back to pending. A rejected bid,
    // further down, stays in the list with its status.
    EXPECT_EQ(trade()["bids_count"], 0);

    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g2")).Status(), 200);
    const std::string second = trade()["bids"][0]["_id"];
    ASSERT_EQ(Call("PUT", "/trade/v2/new_trade/" + id + "/bid/" + second + "/reject", kDemoToken).Status(), 200);
    EXPECT_EQ(trade()["status"], "pending");  // an open trade runs on after a turned-down bid
    EXPECT_EQ(trade()["bids"][0]["status"], "rejected");
    // The list of rejected trades also serves bidders: the guest finds the trade there because its
    // bid was turned down, although the trade itself runs on.
    EXPECT_EQ(Ids(Call("GET", "/trade/v2/myTrades/rejected?t=0&l=10", kGuestToken)), std::vector<std::string>{id});

    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g3")).Status(), 200);
    const Json live = trade();
    std::string third;
    // The trade now lists the rejected bid as well as the new one, so the live bid is found by its
    // status and not by its position.
    for (const Json& b : live["bids"])
        if (b["status"] == "waiting") third = b["_id"];
    // 25 hours are 90000 seconds, past the 86400 the trade was given. The bid is still there, but
    // the trade has ended.
    now_ += 25 * 3600;
    Sent late = Call("PUT", "/trade/v2/new_trade/" + id + "/bid/" + third + "/accept", kDemoToken);
    EXPECT_EQ(late.Status(), 400);
    EXPECT_EQ(late.json["message"], "This trade has ended.");
    EXPECT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g4")).Status(), 400);
}

TEST_F(TradeRepliesTest, ARejectedDirectTradeMayBeBidOnAgainByItsFriend) {
    // Written out in full because OpenTrade has no way to name a friend.
    Sent made = Call("POST", "/trade/v1/trade", kDemoToken,
                     {{"attributes",
                       {{"user_level", 1}, {"offered_cards", RealIds({"c1"})}, {"preferred_cards", Json::array()},
                        {"expiry_time", 24}, {"is_featured", false}, {"trade_message", ""}, {"friend_id", kGuestUserId}}}});
    ASSERT_EQ(made.Status(), 200) << made.body;
    const std::string id = made.json["data"]["_id"];
    EXPECT_EQ(made.json["data"]["friend_details"]["user_id"], kGuestUserId);
    EXPECT_TRUE(made.json["data"]["friend_details"].contains("scores"));
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g1")).Status(), 200);
    const std::string bidId = Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["bids"][0]["_id"];
    ASSERT_EQ(Call("PUT", "/trade/v2/new_trade/" + id + "/bid/" + bidId + "/reject", kDemoToken).Status(), 200);
    // In a direct trade the friend's bid is the one that counts, so turning it down makes the
    // whole trade rejected. An open trade would go back to pending.
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["status"], "rejected");
    // Rejected is not closed: a new bid by the friend brings the trade back to waiting.
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, Bid("g2")).Status(), 200);
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["status"], "waiting");
}

TEST_F(TradeRepliesTest, TradesSharingACursorTimeAreAllPagedAndSubTabsSplitTheOwnLists) {
    std::vector<std::string> made;
    for (int i = 0; i < 5; ++i) made.push_back(OpenTrade(kDemoToken));  // one second, one expiry
    std::vector<std::string> paged;
    int64_t cursor = 0;
    // Pages of two over five trades with the same expiry. A cursor that is only a time cannot
    // point into the middle of such a group, yet no trade may be lost or given twice. The limit of
    // five rounds stops the loop if the cursor does not advance.
    for (int page = 0; page < 5 && paged.size() < made.size(); ++page) {
        Sent got = List("/trade/v1/trade?t=" + std::to_string(cursor) + "&l=2&type=all", kGuestToken);
        for (const Json& t : got.json["data"]) paged.push_back(t["_id"]);
        if (got.json["data"].empty()) break;
        cursor = got.json["data"].back()["expires_at"];
    }
    // Sorted on both sides because the order within one second is not what is checked. Comparing
    // whole lists instead of sets also catches a trade that came twice.
    std::vector<std::string> sorted = paged, expected = made;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);

    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + made[0] + "/bid", kGuestToken, Bid("g1")).Status(), 200);
    const std::string bidId = Call("GET", "/trade/v1/trade/" + made[0], kDemoToken).json["data"]["bids"][0]["_id"];
    ASSERT_EQ(Call("PUT", "/trade/v2/new_trade/" + made[0] + "/bid/" + bidId + "/accept", kDemoToken).Status(), 200);
    // The guest made no trade itself; the settled one is in its own list because its bid was
    // accepted.
    auto successful = Call("PUT", "/trade/v2/myTrades?t=0&l=10", kGuestToken,
                           Json{{"attributes", {{"keyword", ""}, {"filter_card_type", 1}}}});
    EXPECT_EQ(Ids(successful), std::vector<std::string>{made[0]});
    Sent active = List("/trade/v1/new_trade?t=0&l=10&type=alert", kDemoToken);
    EXPECT_EQ(Ids(active).size(), 4u);  // the completed one has left the active list
}

TEST_F(TradeRepliesTest, TheGotAndNeedListsFollowTheCallersCards) {
    // Demo copies of a card the guest has and of one the guest lacks.
    std::string copyOwned, copyMissing;
    server_->WithState([&](backend::BackendState& state) {
        // Compared by catalogue card, not by copy: a user has a card when any of its copies is of
        // that card, even one that is held.
        std::set<std::string> owned;
        for (const auto& copy : state.cards.CopiesOf(kGuestUserId)) owned.insert(copy.metaId);
        for (const auto& copy : state.cards.CopiesOf(kDemoUserId)) {
            // Held copies are passed over, since both picks are offered in new trades below and a
            // held copy would be refused.
            if (!copy.lockKind.empty()) continue;
            if (copyOwned.empty() && owned.count(copy.metaId)) copyOwned = copy.id;
            if (copyMissing.empty() && !owned.count(copy.metaId)) copyMissing = copy.id;
        }
    });
    // The seeded albums must overlap in one card and differ in another, or there is nothing to
    // tell the two lists apart.
    ASSERT_FALSE(copyOwned.empty());
    ASSERT_FALSE(copyMissing.empty());
    const std::string got = OpenTrade(kDemoToken, Json::array({copyOwned}));
    const std::string need = OpenTrade(kDemoToken, Json::array({copyMissing}));
    auto listed = [&](int cardType) {
        return Ids(Call("PUT", "/trade/v1/trade?t=0&l=10&type=all", kGuestToken,
                        Json{{"attributes", {{"keyword", ""}, {"filter_card_type", cardType}}}}));
    };
    // From the caller's side, 1 lists trades offering a card it has, 2 those offering a card it
    // lacks, and 0 lists both.
    EXPECT_EQ(listed(1), std::vector<std::string>{got});
    EXPECT_EQ(listed(2), std::vector<std::string>{need});
    EXPECT_EQ(listed(0).size(), 2u);
    const Json trade = Call("GET", "/trade/v1/trade/" + need, kGuestToken).json["data"];
    // The trade's own card_status uses the same number as the filter: 2 for a card the caller
    // lacks.
    EXPECT_EQ(trade["card_status"], 2);
    EXPECT_FALSE(trade["offered_cards"][0].value("nm", "").empty());  // the whole card record
}

TEST_F(TradeRepliesTest, TradesOutliveARestart) {
    // Both servers are started on this one directory, so the second can know the trade only from
    // what the first one stored there.
    const std::filesystem::path state = tempDir_ / "state";
    StartServer(state.string());
    // Picked after the first start, so that the id belongs to the server that makes the trade.
    const std::string card = Real("c1");
    const std::string id = OpenTrade(kDemoToken);
    StartServer(state.string());
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["offered_cards"][0]["_id"], card);
    std::string lock;
    OwnerOf(card, &lock);
    // The hold has to come back with the trade. If only the trade were stored, the copy could be
    // offered a second time after the restart.
    EXPECT_EQ(lock, "trade:" + id);
}

TEST_F(TradeRepliesTest, OnlyFreeCopiesOfTheCallerArePutUp) {
    const std::string mine = Real("c1"), guests = Real("g1");
    std::string lockedByContest, lockedBySeed;
    // Looks for copies the seeded data already holds, the first of each kind, so the cases cover
    // holds this test did not make.
    server_->WithState([&](backend::BackendState& state) {
        for (const auto& copy : state.cards.CopiesOf(kDemoUserId)) {
            if (copy.lockKind == "contest" && lockedByContest.empty()) lockedByContest = copy.id;
            if (copy.lockKind == "trade" && lockedBySeed.empty()) lockedBySeed = copy.id;
        }
    });
    ASSERT_FALSE(lockedByContest.empty());
    // Puts the copy up before the cases run, which makes it the one already in a running trade.
    const std::string first = OpenTrade(kDemoToken, Json::array({mine}));
    // Sends the ids as they are, without resolving short names, and returns the reply unchecked
    // because the cases expect a refusal.
    auto offer = [&](Json ids) {
        return Call("POST", "/trade/v1/trade", kDemoToken,
                    {{"attributes", {{"offered_cards", ids}, {"preferred_cards", Json::array()}, {"expiry_time", 24}}}});
    };
    struct Case {
        const char* name;
        Json ids;
    };
    const Case cases[] = {
        {"another user's copy", Json::array({guests})},
        {"a catalogue card", Json::array({CatalogueId()})},
        {"a copy already in a running trade", Json::array({mine})},
        {"a copy in a contest", Json::array({lockedByContest})},
        {"a copy held elsewhere", Json::array({lockedBySeed})},
        {"one copy named twice", Json::array({Real("c2"), Real("c2")})},
    };
    // None of these offers may take effect, so the cases can share one server and need no restart
    // between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sent sent = offer(c.ids);
        EXPECT_EQ(sent.Status(), 400) << sent.body;
        EXPECT_FALSE(sent.json.value("message", "").empty());
    }
    // The copy in the running trade is just as locked for a bid.
    Sent made = Call("POST", "/trade/v1/trade", kGuestToken,
                     {{"attributes", {{"offered_cards", {guests}}, {"preferred_cards", Json::array()}, {"expiry_time", 24}}}});
    ASSERT_EQ(made.Status(), 200) << made.body;
    const std::string theirs = made.json["data"]["_id"];
    // Two bids that must fail for different reasons: the first names the caller's own copy, held
    // by its running trade, the second a copy that belongs to the trade's owner.
    EXPECT_EQ(Call("POST", "/trade/v1/new_trade/" + theirs + "/bid", kDemoToken,
                   {{"attributes", {{"proposed_cards", {mine}}}}}).Status(), 400);
    EXPECT_EQ(Call("POST", "/trade/v1/new_trade/" + theirs + "/bid", kDemoToken,
                   {{"attributes", {{"proposed_cards", {guests}}}}}).Status(), 400);
    std::string lock;
    OwnerOf(mine, &lock);
    // The copy is still held by the first trade, so no refused offer or bid took over its hold or
    // released it.
    EXPECT_EQ(lock, "trade:" + first);
}

// Each way a trade or bid ends frees what it held.
TEST_F(TradeRepliesTest, EndedTradesAndBidsReleaseTheirCopies) {
    struct Case {
        const char* name;
        // Brings the trade or bid to its end. It gets both ids and uses the ones its route needs.
        std::function<void(const std::string& trade, const std::string& bid)> end;
        // Whether the offered copy is free afterwards. The bid's copy is freed in all four cases.
        bool tradeFreed;
    };
    // When only the bid ends, the open trade runs on and keeps its copy. When the trade ends, by
    // withdrawal or by time, the copies of both sides come free.
    const Case cases[] = {
        {"the bid turned down", [&](const std::string& t, const std::string& b) {
             EXPECT_EQ(Call("PUT", "/trade/v2/new_trade/" + t + "/bid/" + b + "/reject", kDemoToken).Status(), 200);
         }, false},
        {"the bid withdrawn", [&](const std::string& t, const std::string& b) {
             EXPECT_EQ(Call("DELETE", "/trade/v1/trade/" + t + "/bid/" + b + "/delete", kGuestToken).Status(), 200);
         }, false},
        {"the trade withdrawn", [&](const std::string& t, const std::string&) {
             EXPECT_EQ(Call("DELETE", "/trade/v1/trade/" + t + "/delete", kDemoToken).Status(), 200);
         }, true},
        {"the trade expired", [&](const std::string&, const std::string&) {
             now_ += 25 * 3600;
             // Any trade call frees what ended trades held.
             List("/trade/v1/trade?t=0&l=10&type=all", kGuestToken);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resolved anew in each round, because the cases share one server and earlier rounds may
        // have left copies held.
        const std::string offered = Real("c1"), proposed = Real("g1");
        const std::string id = OpenTrade(kDemoToken, Json::array({offered}));
        ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken,
                       {{"attributes", {{"proposed_cards", {proposed}}}}}).Status(), 200);
        const std::string bidId = Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["bids"][0]["_id"];
        c.end(id, bidId);
        std::string lock;
        OwnerOf(proposed, &lock);
        EXPECT_EQ(lock, ":");
        OwnerOf(offered, &lock);
        // With the bid gone but the trade running, the hold must still be exactly this trade's,
        // not merely some hold.
        EXPECT_EQ(lock, c.tradeFreed ? ":" : "trade:" + id);
        // What is free is offered again at once.
        if (c.tradeFreed) EXPECT_FALSE(OpenTrade(kDemoToken, Json::array({offered})).empty());
        else EXPECT_EQ(Call("DELETE", "/trade/v1/trade/" + id + "/delete", kDemoToken).Status(), 200);
    }
}

// Accepting checks again that both sides still hold what they put up.
TEST_F(TradeRepliesTest, AnAcceptWhoseCopiesAreGoneMovesNothing) {
    // Kept as ids, because after the bid the short names would mean other copies.
    const std::string demoCard = Real("c1"), guestCard = Real("g1");
    const std::string id = OpenTrade(kDemoToken, Json::array({demoCard}));
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken,
                   {{"attributes", {{"proposed_cards", {guestCard}}}}}).Status(), 200);
    const std::string bidId = Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["bids"][0]["_id"];
    // The guest's copy left the store under the bid.
    server_->WithState([&](backend::BackendState& state) {
        // Removes the copy from the album behind the routes' back. The bid stays as it was and
        // still names a copy that nobody owns.
        auto& copies = state.cards.owned[kGuestUserId];
        copies.erase(std::remove_if(copies.begin(), copies.end(), [&](const auto& c) { return c.id == guestCard; }),
                     copies.end());
    });
    Sent refused = Call("PUT", "/trade/v2/new_trade/" + id + "/bid/" + bidId + "/accept", kDemoToken);
    // 409 and not 400: the request is in order, but the stored state no longer allows it.
    EXPECT_EQ(refused.Status(), 409) << refused.body;
    EXPECT_EQ(OwnerOf(demoCard), kDemoUserId);
    // The trade did not settle halfway: the demo user keeps its card, and the trade waits as
    // before.
    EXPECT_EQ(Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["status"], "waiting");
}

// A side of a trade holds at most 16 cards, each copy once; wanted cards are
// catalogue cards (repeats kept) or, for a direct trade, the friend's copies;
// the message is bounded. Anything else is refused before anything is held.
TEST_F(TradeRepliesTest, TheCardListsAndMessageOfATradeAreBounded) {
    std::vector<std::string> metas;
    server_->WithState([&](backend::BackendState& state) {
        for (const auto& meta : state.cards.metas) metas.push_back(meta.id);
    });
    // With at least 17 cards the first 17 ids differ, so the case of seventeen is refused for the
    // number and not for the ids.
    ASSERT_GE(metas.size(), 17u);
    auto wanted = [&](size_t n) {
        Json ids = Json::array();
        // Starts over at the end of the catalogue, so even thirty thousand ids are all known ones.
        // With 20 cards, entry 20 would be the first card again.
        for (size_t i = 0; i < n; ++i) ids.push_back(metas[i % metas.size()]);
        return ids;
    };
    const std::string guestCopy = Real("g1");
    // Accepted cases hold what they offer, so each of them has a copy of its own: 0, 1, 3 and 5.
    // Refused ones may share a copy, since nothing is held. The case of seventeen offered cards
    // takes 7 to 23, and 24 - 7 = 17.
    const std::vector<std::string> mine = GiveCopies(kDemoToken, 24);
    struct Case {
        const char* name;
        Json offered;
        Json preferred;
        std::string message;
        // Null makes an open trade, a user id a direct one. The same wanted copy is accepted from
        // the friend and refused in an open trade.
        const char* friendId;
        int expected;
    };
    // The limits are tried from both sides: 16 cards pass and 17 do not, 1000 bytes pass and 1001
    // do not. A repeated catalogue card is fine, since a user may want two of it, but a repeated
    // copy is not.
    const Case cases[] = {
            {"sixteen wanted cards", {mine[0]}, wanted(16), "", nullptr, 200},
            {"one wanted card twice", {mine[1]}, Json::array({metas[0], metas[0]}), "", nullptr, 200},
            {"seventeen wanted cards", {mine[2]}, wanted(17), "", nullptr, 400},
            {"thirty thousand wanted cards", {mine[2]}, wanted(30000), "", nullptr, 400},
            {"a wanted card nobody knows", {mine[2]}, Json::array({"no-such-card"}), "", nullptr, 400},
            {"seventeen offered cards", Json(std::vector<std::string>(mine.begin() + 7, mine.begin() + 24)), Json::array(), "",
             nullptr, 400},
            {"one offered copy twice", {mine[2], mine[2]}, Json::array(), "", nullptr, 400},
            {"a friend's copy wanted", {mine[3]}, Json::array({guestCopy}), "", kGuestUserId, 200},
            {"a friend's copy wanted twice", {mine[4]}, Json::array({guestCopy, guestCopy}), "", kGuestUserId, 400},
            {"another's copy in an open trade", {mine[4]}, Json::array({guestCopy}), "", nullptr, 400},
            {"a message of 1000 bytes", {mine[5]}, Json::array(), std::string(1000, 'm'), nullptr, 200},
            {"a message of 1001 bytes", {mine[6]}, Json::array(), std::string(1001, 'm'), nullptr, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted again for each case, because the accepted ones before it have added trades to
        // the list.
        const size_t trades = Call("PUT", "/trade/v1/trade?t=0&l=100&type=all", kGuestToken, Json::object())
                                      .json["data"].size();
        Json a = {{"offered_cards", c.offered}, {"preferred_cards", c.preferred}, {"expiry_time", 24},
                  {"trade_message", c.message}};
        // The field is left out for an open trade. Sent empty it would be refused as a direct
        // trade with nobody.
        if (c.friendId) a["friend_id"] = c.friendId;
        Sent sent = Call("POST", "/trade/v1/trade", kDemoToken, {{"attributes", a}});
        // The reply is cut to 300 characters in the failure message, as some of these requests are
        // very long.
        EXPECT_EQ(sent.Status(), c.expected) << sent.body.substr(0, 300);
        if (c.expected != 200) {
            EXPECT_FALSE(sent.json.value("message", "").empty());
            std::string lock;
            // Looking at the first offered copy works because no accepted case uses the copies of
            // the refused ones, so a hold found here could only come from this request.
            OwnerOf(c.offered[0].get<std::string>(), &lock);
            EXPECT_EQ(lock, ":") << "nothing is held";
            EXPECT_EQ(Call("PUT", "/trade/v1/trade?t=0&l=100&type=all", kGuestToken, Json::object()).json["data"].size(),
                      trades);
        }
    }
    // A bid proposes at most 16 copies, each once.
    const std::string id = OpenTrade(kDemoToken, Json::array({"c1"}));
    // The copy is the guest's own, so the refusal is about naming it twice and not about whose it
    // is.
    EXPECT_EQ(Call("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken,
                   {{"attributes", {{"proposed_cards", Json::array({guestCopy, guestCopy})}}}})
                      .Status(),
              400);
}

}  // namespace
}  // namespace backendtest
