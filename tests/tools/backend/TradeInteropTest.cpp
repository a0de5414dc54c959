// The app's own trade calls against the local backend: two users, one trade,
// one bid and its acceptance, every request passing the backend's checks.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropFixture.h"
#include "model/cards/FilterBody.h"
#include "model/trade/TradeListKinds.h"
#include "model/trade/TradeRecords.h"
#include "tools/backend/BackendState.h"

namespace {

// Turns the client's callback calls into plain ones: a helper sends the request, waits until the
// callback has filled an optional, and hands back what it got.
class TradeInteropTest : public interop::InteropFixture {
protected:
    using Trades = std::optional<std::vector<TradeResponse>>;

    // Gives nullopt both when no answer came and when the call failed, so callers check
    // has_value() before they look at the trades. Asks for the first ten trades with an empty
    // filter.
    Trades List(ETradeCellType kind) {
        FilterBody body;
        std::optional<std::pair<bool, Trades>> reply;
        api->GetTradesList(kind, 0, 10, "", body, ETradeSubTabType::All,
                           [&](bool ok, const Trades& trades, ETradeSubTabType, const std::string&) {
                               reply = {ok, trades};
                           });
        EXPECT_TRUE(Await([&] { return reply.has_value(); }));
        if (!reply || !reply->first) return std::nullopt;
        return reply->second;
    }

    // A copy of the user that nothing holds, made for the user when it has none.
    std::string CopyOf(const std::string& userId) {
        std::string id;
        server->WithState([&](backend::BackendState& state) {
            // The first copy with an empty lockKind is taken and ends the lambda. Code after the
            // loop runs only when each copy is held or the user has none.
            for (const auto& copy : state.cards.CopiesOf(userId))
                if (copy.lockKind.empty()) return void(id = copy.id);
            backend::CardCopy copy;
            copy.id = backend::BackendState::NewId();
            // The new copy is one of the first catalogue card, so the catalogue must not be empty.
            copy.metaId = state.cards.metas.front().id;
            state.cards.owned[userId].push_back(copy);
            id = copy.id;
        });
        return id;
    }

    // For client calls that answer with a bare bool. A refusal and a missing answer both give
    // false, but the missing one also records a test failure.
    bool Flag(const std::function<void(std::function<void(bool)>)>& call) {
        std::optional<bool> done;
        call([&](bool ok) { done = ok; });
        EXPECT_TRUE(Await([&] { return done.has_value(); }));
        return done.value_or(false);
    }
};

TEST_F(TradeInteropTest, ATradeIsMadeBidOnAndAcceptedThroughTheAppsClient) {
    // Taken before the first login, so that ExpectAllAccepted at the end covers the requests of
    // both users.
    const size_t from = LogSize();
    ASSERT_TRUE(LogInAsDemo());
    DirectTradeCreateModel model;
    model.user_level = 4;
    const std::string demoCard = CopyOf(kDemoUserId);
    model.offered_cards = {demoCard};
    model.preferred_cards = {"cm00002"};
    model.expiry_time = 12;
    model.trade_message = "swap?";
    std::optional<std::pair<bool, TradeResponse>> created;
    api->CreateTrade(model, [&](bool ok, const TradeResponse& t) { created = {ok, t}; });
    ASSERT_TRUE(Await([&] { return created.has_value(); }));
    ASSERT_TRUE(created->first);
    const TradeResponse& trade = created->second;
    EXPECT_EQ(trade.type, "open");
    // An expiry_time of 12 is counted in hours: 12 * 3600 = 43200 seconds after the fixed clock.
    EXPECT_EQ(trade.expires_at, kNow + 12 * 3600);
    ASSERT_EQ(trade.offered_cards.size(), 1u);
    EXPECT_EQ(trade.offered_cards[0]._id, demoCard);
    EXPECT_EQ(trade.user_info.user_id, kDemoUserId);

    // The one client changes users by logging in again, so the calls from here on are the guest's
    // until the demo user logs back in.
    ASSERT_TRUE(LogInAsNewGuest("7e57c11e-0000-4000-8000-0000000000c1"));
    Trades open = List(ETradeCellType::All);
    ASSERT_TRUE(open.has_value());
    ASSERT_EQ(open->size(), 1u);
    EXPECT_EQ((*open)[0]._id, trade._id);
    std::string guestId;
    // The backend gave the new guest a user id of its own, which is needed below to find the
    // guest's album.
    server->WithState([&](backend::BackendState& state) {
        if (auto* guest = state.FindByGuestId("7e57c11e-0000-4000-8000-0000000000c1")) guestId = guest->Id();
    });
    ASSERT_FALSE(guestId.empty());
    const std::string guestCard = CopyOf(guestId);
    Card offer;
    // An outgoing bid names the copy in c_id, while the replies checked below carry the same id in
    // _id.
    offer.c_id = guestCard;
    EXPECT_TRUE(Flag([&](auto done) { api->CreateBid(trade._id, {offer}, done); }));

    ASSERT_TRUE(LogInAsDemo());
    // This list shows the demo user its own trade together with the bids on it, which is where the
    // bid's id for the acceptance comes from.
    Trades mine = List(ETradeCellType::Alerts);
    ASSERT_TRUE(mine.has_value());
    ASSERT_EQ(mine->size(), 1u);
    ASSERT_EQ((*mine)[0].bids.size(), 1u);
    const BidUserDetails& bid = (*mine)[0].bids[0];
    ASSERT_EQ(bid.proposed_cards.size(), 1u);
    EXPECT_EQ(bid.proposed_cards[0]._id, guestCard);
    EXPECT_TRUE(Flag([&](auto done) { api->AcceptBid(trade._id, bid._id, done); }));

    std::optional<std::pair<bool, TradeResponse>> details;
    api->GetTradeDetails(trade._id, ETradeState::successful,
                         [&](bool ok, const TradeResponse& t, const std::string&) { details = {ok, t}; });
    ASSERT_TRUE(Await([&] { return details.has_value(); }));
    ASSERT_TRUE(details->first);
    EXPECT_EQ(details->second.status, "successful");
    // The accepted side is recorded by user, not by bid, so it is compared with the bidder's id.
    EXPECT_EQ(details->second.accepted_bid_user_id, bid.user_id);
    // Each side holds the other's copy now.
    server->WithState([&](backend::BackendState& state) {
        EXPECT_NE(state.cards.FindCopy(guestId, demoCard), nullptr);
        EXPECT_NE(state.cards.FindCopy(kDemoUserId, guestCard), nullptr);
    });

    ExpectAllAccepted(from);
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
