// The rules the backend keeps itself, driven as a cheating or unlucky client
// would: each row asserts what the users hold before and after.
#include "BackendFixture.h"

#include <atomic>
#include <functional>
#include <thread>

#include "platform/crypto/Uuid.h"

namespace backendtest {
namespace {

using platform::Json;

constexpr const char* kTourToken = "seed-tour-token";  // a guest still in the tour
constexpr const char* kTourUserId = "5f1a0c0de0000000000000b2";

// Helpers for rules that span several routes. Most of them ask through a route, as a client would;
// Count reads the server's state. The tests combine them with snapshots from HoldingsOf, taken
// after the setup and compared after the request under test.
class BusinessRulesTest : public BackendFixture {
protected:
    Json Record(const std::string& token) { return Get("/users/v2/user", token).json["data"]; }
    // A null friendId leaves the friend_id key out, which makes the trade open to others; with an
    // id it becomes a direct trade to that user. The reply is returned whole, so callers can test
    // refusals as well as read the new trade's _id.
    Sent MakeTrade(const std::string& token, const Json& offered, bool featured = false, const Json& friendId = nullptr) {
        Json attributes = {{"user_level", 1},     {"offered_cards", offered}, {"preferred_cards", Json::array()},
                           {"expiry_time", 24},   {"is_featured", featured},  {"trade_message", ""}};
        if (!friendId.is_null()) attributes["friend_id"] = friendId;
        return Call("POST", "/trade/v1/trade", token, {{"attributes", attributes}});
    }
    Sent Bid(const std::string& trade, const std::string& token, const std::string& copy) {
        return Call("POST", "/trade/v1/new_trade/" + trade + "/bid", token,
                    {{"attributes", {{"proposed_cards", Json::array({copy})}}}});
    }
    // Reads as the demo user, who owns the trades looked up in these tests, whoever placed the
    // bids on them.
    Json Trade(const std::string& id) { return Call("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]; }
    int Count(const std::string& userId, const std::string& activity) {
        int count = 0;
        server_->WithState([&](backend::BackendState& state) {
            // An unknown user and an activity without a count both give 0. Asking count first
            // keeps operator[] from adding an entry to the server's own state during a mere read.
            if (backend::UserAccount* user = state.FindUser(userId))
                count = user->achievementCounts.count(activity) ? user->achievementCounts[activity] : 0;
        });
        return count;
    }
    std::string IdOf(const std::string& token) { return Record(token)["user_id"]; }
};

// A featured trade is charged only once its cards are sure: a refused one keeps the coins.
TEST_F(BusinessRulesTest, AFeaturedTradeIsChargedOnlyWhenItsCardsAreClaimed) {
    const int64_t cost = Get("/avatars", kDemoToken).json["data"]["feature_trade_cost"];
    // With a cost of 0 a charged trade and a refused one would leave the same balance, and the
    // comparison below would prove nothing.
    ASSERT_GT(cost, 0);
    struct Case {
        const char* name;
        // A function and not a ready value, because the cards have to be chosen on the server that
        // is started for the case, after the table is built.
        std::function<Json()> offered;
        int status;
    };
    const Case cases[] = {
        {"a card not owned", [&] { return Json::array({FreeCopy(kGuestUserId)}); }, 400},
        {"a card held by another trade",
         [&] {
             const std::string held = FreeCopy(kDemoUserId, 1);
             EXPECT_EQ(MakeTrade(kDemoToken, Json::array({held})).Status(), 200);
             return Json::array({held});
         },
         400},
        {"one card named twice", [&] { return Json::array({FreeCopy(kDemoUserId, 2), FreeCopy(kDemoUserId, 2)}); }, 400},
        {"cards of its own", [&] { return Json::array({FreeCopy(kDemoUserId, 3)}); }, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer();
        // Has to run before the snapshot: the second case makes a trade of its own here, and its
        // effects must not be mistaken for those of the featured trade.
        const Json offered = c.offered();
        const Holdings before = HoldingsOf(kDemoUserId);
        Sent sent = MakeTrade(kDemoToken, offered, true);
        EXPECT_EQ(sent.Status(), c.status) << sent.body;
        const Holdings after = HoldingsOf(kDemoUserId);
        EXPECT_EQ(after.coins, before.coins - (c.status == 200 ? cost : 0));
        // Holds for the accepted trade too: copies offered in a trade still count as the owner's
        // until a bid is accepted.
        EXPECT_EQ(after.copies, before.copies);
        EXPECT_EQ(after.claims, before.claims);
    }
}

// A block holds for everything one user asks of the other, both ways, as if the
// other did not exist; nothing changes hands.
TEST_F(BusinessRulesTest, ABlockHoldsForTradesBidsWishListsAndCardPagesBothWays) {
    // The demo user owns the trade in both rounds and the guest bids on it; what changes is who
    // blocks. The expected answers are the same in both, so the rule cannot depend on the side
    // that asked for the block.
    for (const bool demoBlocks : {true, false}) {
        SCOPED_TRACE(demoBlocks ? "the demo user blocks" : "the demo user is blocked");
        StartServer();
        // value gives an empty string if the reply has no _id, so a failed setup is reported by
        // the ASSERT below instead of by a JSON exception.
        const std::string demoTrade =
            MakeTrade(kDemoToken, Json::array({FreeCopy(kDemoUserId)})).json["data"].value("_id", std::string());
        ASSERT_FALSE(demoTrade.empty());
        const std::string blocker = demoBlocks ? kDemoToken : kGuestToken;
        const std::string blocked = demoBlocks ? kGuestUserId : kDemoUserId;
        ASSERT_EQ(Call("POST", "/users/v2/user/" + blocked + "/block", blocker).Status(), 200);
        // Taken after the trade and the block, so a difference at the end can come only from the
        // requests in the table.
        const Holdings demo = HoldingsOf(kDemoUserId), guest = HoldingsOf(kGuestUserId);

        struct Ask {
            const char* name;
            std::function<Sent()> send;
            int status;
        };
        // Two kinds of refusal: making a direct trade to the other user answers 400, while bidding
        // on the other's trade or opening the other's wish list or card page answers 404, as for
        // something that is not there.
        const Ask asks[] = {
            {"the guest's direct trade to the demo user",
             [&] { return MakeTrade(kGuestToken, Json::array({FreeCopy(kGuestUserId)}), false, kDemoUserId); }, 400},
            {"the demo user's direct trade to the guest",
             [&] { return MakeTrade(kDemoToken, Json::array({FreeCopy(kDemoUserId, 2)}), false, kGuestUserId); }, 400},
            {"the guest's bid", [&] { return Bid(demoTrade, kGuestToken, FreeCopy(kGuestUserId)); }, 404},
            {"the demo user's wish list", [&] { return Get("/purchase/wishList/" + std::string(kDemoUserId), kGuestToken); }, 404},
            {"the guest's wish list", [&] { return Get("/purchase/wishList/" + std::string(kGuestUserId), kDemoToken); }, 404},
            {"the demo user's card page",
             [&] { return PostJson("/cards/meta?p=0&l=60&u_id=" + std::string(kDemoUserId), {{"attributes", Json::object()}}, kGuestToken); },
             404},
            {"the guest's card page",
             [&] { return PostJson("/cards/meta?p=0&l=60&u_id=" + std::string(kGuestUserId), {{"attributes", Json::object()}}, kDemoToken); },
             404},
        };
        for (const Ask& ask : asks) {
            Sent sent = ask.send();
            EXPECT_EQ(sent.Status(), ask.status) << ask.name << ": " << sent.body;
        }
        EXPECT_EQ(HoldingsOf(kDemoUserId), demo);
        EXPECT_EQ(HoldingsOf(kGuestUserId), guest);
        EXPECT_EQ(Trade(demoTrade)["bids"].size(), 0u);
    }
}

// Another user's card page leaves out which copies the owner bookmarked and
// which trade, bid or contest holds them; the owner's own page shows both.
TEST_F(BusinessRulesTest, AnotherUsersCardPageKeepsBookmarksAndLockSourcesPrivate) {
    // The demo user needs one bookmarked and one locked copy; without them the zero counts
    // expected for the guest would prove nothing.
    ASSERT_EQ(Call("PUT", "/purchase/user/cards/bookmark/" + FreeCopy(kDemoUserId), kDemoToken).Status(), 200);
    ASSERT_EQ(MakeTrade(kDemoToken, Json::array({FreeCopy(kDemoUserId, 2)})).Status(), 200);
    auto page = [&](const std::string& token, const std::string& query) {
        return PostJson("/cards/meta?p=0&l=500" + query, {{"attributes", Json::object()}}, token).json["data"];
    };
    // Sets the three counters back to zero itself, so the same variables serve several calls. A
    // lock is counted whether or not it names its source; sources counts those with a non-empty
    // src_id.
    auto tally = [](const Json& cards, size_t& bookmarks, size_t& sources, size_t& locks) {
        bookmarks = sources = locks = 0;
        for (const Json& card : cards) {
            bookmarks += card["bookmarked_c_ids"].size();
            for (const Json& lock : card["locked_c_ids"]) {
                ++locks;
                if (!lock["src_id"].get<std::string>().empty()) ++sources;
            }
        }
    };
    size_t bookmarks = 0, sources = 0, locks = 0;
    tally(page(kDemoToken, ""), bookmarks, sources, locks);
    EXPECT_GT(bookmarks, 0u);
    EXPECT_GT(sources, 0u);
    // Saved because the next tally overwrites locks, and the guest's view is compared with the
    // owner's number at the end.
    const size_t ownLocks = locks;
    tally(page(kDemoToken, "&u_id=" + std::string(kDemoUserId)), bookmarks, sources, locks);
    EXPECT_GT(bookmarks, 0u) << "the owner asking by id is still the owner";
    // The same query as the one before, sent with the guest's token, so the caller is the one
    // thing that differs. The locks remain in the reply with an empty src_id, which is why their
    // number can still match.
    tally(page(kGuestToken, "&u_id=" + std::string(kDemoUserId)), bookmarks, sources, locks);
    EXPECT_EQ(bookmarks, 0u);
    EXPECT_EQ(sources, 0u);
    EXPECT_EQ(locks, ownLocks) << "that a copy is held still shows";
}

// Each activity counts where it happens, once per event, so its badge becomes claimable.
TEST_F(BusinessRulesTest, OpeningTradingAndComingBackCountTowardsTheirAchievements) {
    // A new guest has no counts yet, so the exact values below can be expected without first
    // subtracting earlier activity.
    const std::string token = NewGuest(platform::Uuid::NewV4());
    const std::string me = IdOf(token);
    Sent bought = PostJson("/purchase/v3/buy/with/coin",
                           {{"attributes", {{"item_id", "pm_starter"}, {"type", "pack"}, {"quantity", 1}}}}, token);
    ASSERT_EQ(bought.Status(), 200) << bought.body;
    const Json packIds = bought.json["data"]["pack_ids"];
    const Json open = {{"attributes", {{"is_opened", 1}, {"pack_ids", packIds}}}};
    // The repeated request also succeeds, so a client may send it again after a lost reply. Only
    // the counts show that the second one had no effect.
    for (int again = 0; again < 2; ++again) ASSERT_EQ(Call("PUT", "/purchase/v3/user/packs", token, open).Status(), 200);
    EXPECT_EQ(Count(me, "open_pack"), 1) << "a pack opens once";
    EXPECT_EQ(Count(me, "collect_cards"), static_cast<int>(bought.json["data"]["cards"].size()));

    ASSERT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "00:00:00"}}}}, token).Status(), 200);
    ASSERT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "00:00:00"}}}}, token).Status(), 400);
    EXPECT_EQ(Count(me, "daily_login"), 1);

    // Unlike the new guest, the demo user may already have finished trades, so the accepted bid is
    // checked as an increase of one.
    const int demoTrades = Count(kDemoUserId, "complete_trade");
    const std::string trade = MakeTrade(kDemoToken, Json::array({FreeCopy(kDemoUserId)})).json["data"]["_id"];
    ASSERT_EQ(Bid(trade, token, FreeCopy(me)).Status(), 200);
    // The bid's id is read from the trade, since the owner's accept route needs both ids.
    // Accepting completes the trade for both sides, and each of them gets its own count.
    const std::string bid = Trade(trade)["bids"][0]["_id"];
    ASSERT_EQ(Call("PUT", "/trade/v2/new_trade/" + trade + "/bid/" + bid + "/accept", kDemoToken).Status(), 200);
    EXPECT_EQ(Count(me, "complete_trade"), 1);
    EXPECT_EQ(Count(kDemoUserId, "complete_trade"), demoTrades + 1);

    const Holdings before = HoldingsOf(me);
    Sent claim = PostJson("/achievements", {{"attributes", {{"count", 1}, {"activity_key", "open_pack"}}}}, token);
    ASSERT_EQ(claim.Status(), 200) << claim.body;
    const Holdings after = HoldingsOf(me);
    EXPECT_EQ(after.claims, before.claims + 1);
    // The reward is taken from the reply and compared with the change in the balance, so the test
    // does not depend on the amount set for this badge.
    EXPECT_EQ(after.coins, before.coins + claim.json["data"]["coin"].get<int64_t>());
    // The activity is the same as in the accepted claim, but its count stands at 1 and the claim
    // asks for the step at 10.
    EXPECT_EQ(PostJson("/achievements", {{"attributes", {{"count", 10}, {"activity_key", "open_pack"}}}}, token).Status(),
              400)
        << "ten packs are not opened yet";
}

// Both sides level up at a level's end: at exactly 500 XP the user is on level 2.
TEST_F(BusinessRulesTest, ALevelIsLeftAtItsEndAsTheAppLeavesIt) {
    server_->WithState([&](backend::BackendState& state) {
        EXPECT_EQ(state.LevelForXp(499), 1);
        EXPECT_EQ(state.LevelForXp(500), 2);
        EXPECT_EQ(state.LevelForXp(1300), 2);
        EXPECT_EQ(state.LevelForXp(1301), 3);
        // Experience far beyond the table stays on the last level, so the result can be used as a
        // position in the list of levels counted from 1.
        EXPECT_EQ(state.LevelForXp(100000000), static_cast<int>(state.levels.size()));
    });
    // Through a route: an experience bonus that ends on the level's last point.
    const std::string token = NewGuest(platform::Uuid::NewV4());
    const std::string me = IdOf(token);
    // Fixes both the starting points and the kind of bonus, so the outcome does not depend on
    // which bonus the guest was given: 400 + 100 = 500, the first value that belongs to level 2.
    server_->WithState([&](backend::BackendState& state) {
        backend::UserAccount& user = *state.FindUser(me);
        user.record["score"]["xp_points"] = 400;
        user.dailyBonus["typ"] = "xp";
        user.dailyBonus["rwrd"] = 100;
    });
    ASSERT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "00:00:00"}}}}, token).Status(), 200);
    EXPECT_EQ(Record(token)["score"]["xp_points"], 500);
    // The stored level has to follow from the new points in the same request; the test never sets
    // it itself.
    EXPECT_EQ(Record(token)["score"]["level"], 2);
}

// A deleted user's bid leaves its trade as if withdrawn, and nobody follows the account any more.
TEST_F(BusinessRulesTest, ADeletedUsersBidsAndFollowsLeaveNothingBehind) {
    const std::string token = NewGuest(platform::Uuid::NewV4());
    const std::string me = IdOf(token);
    const std::vector<std::string> mine = GiveCopies(token, 1);
    const std::string offered = FreeCopy(kDemoUserId);
    const std::string trade = MakeTrade(kDemoToken, Json::array({offered})).json["data"]["_id"];
    ASSERT_EQ(Bid(trade, token, mine[0]).Status(), 200);
    // Confirms that the bid moved the trade to waiting. Otherwise the pending status after the
    // deletion could simply be the one the trade started with.
    ASSERT_EQ(Trade(trade)["status"], "waiting");
    ASSERT_EQ(Call("POST", "/users/v3/user/" + me + "/follow", kDemoToken).Status(), 200);
    const Holdings demo = HoldingsOf(kDemoUserId);

    ASSERT_EQ(Call("DELETE", "/auth/api/auth/delete-user-account", token).Status(), 200);
    const Json after = Trade(trade);
    EXPECT_EQ(after["status"], "pending") << "no live bid is left";
    EXPECT_TRUE(after["bids"].empty());
    EXPECT_EQ(HoldingsOf(kDemoUserId), demo);
    // Starts as true, the failing value, so the check passes only if the lambda really found the
    // follow gone. The demo user's own list is read because the entry is kept on the follower's
    // side.
    bool follows = true;
    server_->WithState([&](backend::BackendState& state) { follows = state.FindUser(kDemoUserId)->following.count(me) > 0; });
    EXPECT_FALSE(follows);
    EXPECT_TRUE(CopiesInTwoPlaces().empty());
}

// The tour's position moves only forward while it runs, and a finished tour
// stays finished: its bot trade and grants are not offered again.
TEST_F(BusinessRulesTest, TheToursPositionOnlyMovesForward) {
    // The attributes travel as JSON text inside a form field. They are copied first, as source is
    // added to what the caller passed.
    auto save = [&](const Json& attributes) {
        Json form = attributes;
        form["source"] = "Guest";
        return SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(form)}}, kTourToken).Status();
    };
    auto position = [&] {
        const Json r = Record(kTourToken);
        return std::vector<int>{r["on_boarding"].get<int>(), r["on_boarding_stage"].get<int>(),
                                r["on_boarding_step_count"].get<int>()};
    };
    ASSERT_EQ(save({{"on_boarding_stage", 2}, {"on_boarding_step_count", 3}}), 200);
    ASSERT_EQ(position(), (std::vector<int>{0, 2, 3}));
    // The rows run in order on one account, and each starts from the position the one before it
    // left, so moving or removing a row changes what the later ones must expect.
    const struct {
        const char* name;
        Json attributes;
        std::vector<int> kept;
    } moves[] = {
        {"an earlier step", {{"on_boarding_stage", 2}, {"on_boarding_step_count", 1}}, {0, 2, 3}},
        {"an earlier stage", {{"on_boarding_stage", 1}, {"on_boarding_step_count", 9}}, {0, 2, 3}},
        {"a later step", {{"on_boarding_stage", 2}, {"on_boarding_step_count", 4}}, {0, 2, 4}},
        {"the end", {{"on_boarding", 1}, {"on_boarding_stage", 4}, {"on_boarding_step_count", 0}}, {1, 4, 0}},
        {"back to the start", {{"on_boarding", 0}, {"on_boarding_stage", 0}, {"on_boarding_step_count", 0}}, {1, 4, 0}},
    };
    for (const auto& move : moves) {
        // A move backwards also answers 200 and is simply not stored, so the status cannot show
        // whether it was taken; the position read afterwards does. Stage goes before step: stage 1
        // with step 9 does not replace stage 2 with step 3, while stage 4 with step 0 does.
        EXPECT_EQ(save(move.attributes), 200) << move.name;
        EXPECT_EQ(position(), move.kept) << move.name;
    }
    // The last row tried to set the tour back to its start. Asking for the tour's trade now shows
    // that this did not reopen it.
    const Holdings before = HoldingsOf(kTourUserId);
    EXPECT_EQ(Call("POST", "/onboarding/trade", kTourToken).Status(), 400) << "the tour is over";
    EXPECT_EQ(HoldingsOf(kTourUserId), before);
}

// An account takes a guest's place only when it is made for the guest; a later
// sign-in with a guest id hands over the guest's cards, not its grant or
// rewards, and what either side redeemed stays redeemed.
TEST_F(BusinessRulesTest, AGuestFoldedIntoAnExistingAccountMintsNoCoins) {
    // One way in which a guest ends up in an account that already exists. join gets both the
    // guest's id and its token because the logins name the guest by id and the link by token; it
    // returns the token with which the account is used afterwards.
    struct Way {
        const char* name;
        std::string accountId;
        std::function<std::string(const std::string& guestId, const std::string& guestToken)> join;  // the account's token
    };
    const Way ways[] = {
        {"an e-mail login", kDemoUserId,
         [&](const std::string& guestId, const std::string&) {
             Sent login = PostJson("/auth/login",
                                   {{"loginType", "byUserName"}, {"username", "demo@qorv.app"}, {"password", "demo1234"},
                                    {"guestId", guestId}},
                                   "", Set::Login);
             EXPECT_EQ(login.Status(), 200) << login.body;
             return login.json["data"].value("token", std::string());
         }},
        {"a social login of an account", "5f1a0c0de0000000000000c1",
         [&](const std::string& guestId, const std::string&) {
             Sent login = PostJson("/auth/login",
                                   {{"loginType", "byUserId"}, {"socialNetworkId", "google-1000001"},
                                    {"oAuthProvider", "GooglePlus"}, {"guestId", guestId}, {"username", ""},
                                    {"firstName", ""}, {"lastName", ""}, {"at", "access"}},
                                   "", Set::Login);
             EXPECT_EQ(login.Status(), 200) << login.body;
             return login.json["data"].value("token", std::string());
         }},
        {"a link token", kDemoUserId,
         [&](const std::string&, const std::string& guestToken) {
             // Here the demo user stays signed in and passes the guest's token in a profile
             // update, so no new login takes place and the demo token remains the one to use.
             Json attributes = {{"source", "Email"}, {"kcolco6", guestToken}};
             EXPECT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(attributes)}}, kDemoToken).Status(),
                       200);
             return std::string(kDemoToken);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new server for each way, because the demo user appears twice in the table and would
        // otherwise already carry the codes and cards of the earlier round.
        StartServer();
        // A guest that took everything a fresh guest can: its grant, its bonus and both codes.
        const std::string guestId = platform::Uuid::NewV4();
        const std::string guest = NewGuest(guestId);
        ASSERT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "00:00:00"}}}}, guest).Status(), 200);
        for (const char* code : {"WELCOME100", "GOAL250"})
            ASSERT_EQ(PostJson("/promo", {{"promo_code", code}, {"nick_name", ""}}, guest).Status(), 200) << code;
        const size_t guestCopies = GiveCopies(guest, 3).size();
        const Holdings account = HoldingsOf(way.accountId);
        const int64_t coins = AllCoins();
        // Read before the join, along with the other totals, while the guest still holds its own
        // coins.
        const int64_t guestCoins = HoldingsOf(IdOf(guest)).coins;

        const std::string token = way.join(guestId, guest);
        const Holdings after = HoldingsOf(way.accountId);
        EXPECT_EQ(after.coins, account.coins) << "no grant, bonus or code of the guest's";
        EXPECT_EQ(after.copies, account.copies + guestCopies) << "the guest's own cards come along";
        // The account's balance is unchanged, so the sum over all users must fall by exactly what
        // the guest had. A smaller fall would mean that some of it was credited elsewhere.
        EXPECT_EQ(AllCoins(), coins - guestCoins) << "the guest's coins go with it";
        // The guest redeemed these codes, yet it is the account that is refused now: the record of
        // used codes is merged with the cards. Otherwise new guests could bring the same reward in
        // again and again.
        for (const char* code : {"WELCOME100", "GOAL250"})
            EXPECT_EQ(PostJson("/promo", {{"promo_code", code}, {"nick_name", ""}}, token).Status(), 400) << code;
        EXPECT_EQ(HoldingsOf(way.accountId).coins, account.coins);
        EXPECT_TRUE(CopiesInTwoPlaces().empty());
    }

    // An account made for the guest takes its place: the guest's coins, once.
    const std::string guestId = platform::Uuid::NewV4();
    const std::string guest = NewGuest(guestId);
    // Runs on the server left by the last round, with a guest of its own that has claimed nothing
    // beyond what it was created with.
    const int64_t guestCoins = HoldingsOf(IdOf(guest)).coins;
    Sent login = PostJson("/auth/login",
                          {{"loginType", "byUserId"}, {"socialNetworkId", "fb-fresh"}, {"oAuthProvider", "Facebook"},
                           {"guestId", guestId}, {"username", ""}, {"firstName", ""}, {"lastName", ""}, {"at", "access"}},
                          "", Set::Login);
    ASSERT_EQ(login.Status(), 200) << login.body;
    // Equality rules out two mistakes: losing the guest's balance, and adding a second starting
    // grant for the new account on top of it.
    EXPECT_EQ(Record(login.json["data"]["token"].get<std::string>())["score"]["coins"], guestCoins);
}

// Many deliveries of one paid receipt and many featured trades at once: the
// receipt credits once, each trade is charged once, and no coin or copy is made
// from nothing.
TEST_F(BusinessRulesTest, ParallelDeliveriesAndFeaturedTradesConserveCoinsAndCopies) {
    Sent charged = PostJson("/payments/charge", {{"productId", "com.qorv.coins.small"}}, "", Set::Headerless);
    ASSERT_EQ(charged.Status(), 200) << charged.body;
    // The receipt is JSON text nested three deep: the receipt holds Payload as text, and that
    // holds json as text. Each layer must be parsed before the next can be read.
    Json receipt, payload, record;
    ASSERT_TRUE(platform::ParseJson(charged.json["data"]["receipt"].get<std::string>(), receipt));
    ASSERT_TRUE(platform::ParseJson(receipt["Payload"].get<std::string>(), payload));
    ASSERT_TRUE(platform::ParseJson(payload["json"].get<std::string>(), record));
    // Built once and only read by the threads, so the ten deliveries carry the same record and
    // signature and differ in nothing but their timing.
    const Json delivery = {{"data", record},
                           {"signature", payload["signature"]},
                           {"attributes", {{"purchase_mode", "cash"}, {"item_id", "cb_small"}, {"purchased", "coins"},
                                           {"refferal_enable", 1}}}};
    const int64_t cost = Get("/avatars", kDemoToken).json["data"]["feature_trade_cost"];
    const std::vector<std::string> copies = GiveCopies(kDemoToken, 10);
    // Taken after the copies are handed out, so what that step does to the holdings is already
    // part of the starting point.
    const int64_t coins = AllCoins();
    const Holdings before = HoldingsOf(kDemoUserId);

    constexpr int kThreads = 20;
    std::atomic<int> trades{0}, delivered{0};
    std::vector<std::thread> threads;
    // Even threads deliver the receipt, ten in all; odd ones make trades. t / 4 pairs the odd
    // ones: 1 and 3 go for copy 0, 5 and 7 for copy 1, up to 17 and 19 for copy 4. t is captured
    // by value because the loop changes it while threads run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            if (t % 2 == 0) {
                if (PostJson("/iap/purchase", delivery, kDemoToken).Status() == 200) ++delivered;
            } else {
                // Two threads go for each copy: one of them gets it.
                if (MakeTrade(kDemoToken, Json::array({copies[static_cast<size_t>(t / 4)]}), true).Status() == 200) ++trades;
            }
        });
    // The totals can be read only once every thread has finished; a trade still under way could be
    // charged between two of the checks.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(delivered.load(), kThreads / 2) << "every retry of the receipt gets the same answer";
    const Holdings after = HoldingsOf(kDemoUserId);
    // The receipt adds 1000 once, although ten deliveries succeeded. Trades are charged by the
    // number that really succeeded: with five of them the change is 1000 - 5 * cost. Comparing the
    // sum over all users as well shows that the coins did not move to or from somebody else.
    EXPECT_EQ(after.coins, before.coins + 1000 - trades.load() * cost);
    EXPECT_EQ(AllCoins(), coins + 1000 - trades.load() * cost) << "no coin from nothing";
    EXPECT_EQ(after.copies, before.copies);
    EXPECT_TRUE(CopiesInTwoPlaces().empty());
}

}  // namespace
}  // namespace backendtest
