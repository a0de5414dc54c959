/*
 * Checks two sides of the card and trade routes as the demo user: the coins that featuring a trade
 * costs, and the store query that leaves out cards the user has. Coins are written straight into
 * the server's state but read back through the user route, so a charge is seen as a client would
 * see it. The copy put up for trade comes from the user's own card page, so the page has to be
 * read before a trade can be made.
 */
#include "BackendFixture.h"

#include <set>
#include <string>

#include "tools/backend/BackendServer.h"

namespace backendtest {
namespace {

using platform::Json;

class TradeCardRoutesTest : public BackendFixture {
protected:
    int Coins() { return Get("/users/v2/user", kDemoToken).json["data"]["score"]["coins"].get<int>(); }
    // The demo user must be in the state already, as the pointer from FindUser is used at once.
    void SetCoins(int coins) {
        server_->WithState([&](backend::BackendState& state) {
            state.FindUser(kDemoUserId)->record["score"]["coins"] = coins;
        });
    }
    // The demo user's first card page as the trade composer asks for it.
    Json OwnPage() {
        Sent page = Call("POST", "/cards/meta?p=0&l=60", kDemoToken,
                         {{"attributes", {{"is_L_N", false}, {"from_trade", true}, {"level", 1}}}});
        EXPECT_EQ(page.Status(), 200) << page.body;
        return page.json;
    }
    Sent Create(const std::string& copy, bool featured, bool direct = false) {
        Json a = {{"user_level", 1},
                  {"offered_cards", Json::array({copy})},
                  {"preferred_cards", Json::array({"cm00001"})},
                  {"expiry_time", 24},
                  {"is_featured", featured},
                  {"trade_message", ""}};
        // Without friend_id the trade is open to others, with it the trade goes to the seeded
        // guest.
        if (direct) a["friend_id"] = kGuestUserId;
        return Call("POST", "/trade/v1/trade", kDemoToken, {{"attributes", a}});
    }
};

TEST_F(TradeCardRoutesTest, FeaturingIsPaidWithTheCreationAndRefusedWhenTheCoinsAreShort) {
    const Json page = OwnPage();
    ASSERT_FALSE(page["data"].empty());
    EXPECT_TRUE(page.contains("next_page"));
    const std::string copy = page["data"][0]["c_id"];
    struct Case {
        const char* name;
        int coins;
        bool featured, direct;
        int status, after;
    };
    // The price is 50: 50 coins leave 0, while 49 are refused and stay 49. The direct trade asks
    // to be featured with only 10 coins, yet succeeds and costs nothing.
    for (const Case& c : {Case{"exactly the price", 50, true, false, 200, 0},
                          Case{"one coin short", 49, true, false, 400, 49},
                          Case{"not featured", 10, false, false, 200, 10},
                          Case{"a direct trade is never featured", 10, true, true, 200, 10}}) {
        SCOPED_TRACE(c.name);
        // A restart for each case brings back the starting state. The same copy is offered every
        // time, and a trade made by the case before would still hold it.
        StartServer();
        SetCoins(c.coins);
        const size_t before = Call("PUT", "/trade/v1/new_trade?t=0&l=50&type=alert", kDemoToken,
                                   Json{{"attributes", {{"keyword", ""}}}})
                                  .json["data"]
                                  .size();
        Sent sent = Create(copy, c.featured, c.direct);
        ASSERT_EQ(sent.Status(), c.status) << sent.body;
        EXPECT_EQ(Coins(), c.after);
        const size_t listed = Call("PUT", "/trade/v1/new_trade?t=0&l=50&type=alert", kDemoToken,
                                   Json{{"attributes", {{"keyword", ""}}}})
                                  .json["data"]
                                  .size();
        EXPECT_EQ(listed, before + (c.status == 200 ? 1 : 0)) << "a refused trade is not created";
        if (c.status == 200) {
            // For the direct case this is true && !true, so the reply has to say false although
            // featuring was asked for.
            EXPECT_EQ(sent.json["data"]["is_featured"], c.featured && !c.direct);
        }
    }
}

TEST_F(TradeCardRoutesTest, NeededCardsOfACollectionLeaveOutWhatTheUserHas) {
    const Json own = OwnPage();
    std::set<std::string> owned;
    for (const Json& card : own["data"]) owned.insert(card["cmId"].get<std::string>());
    ASSERT_FALSE(owned.empty());
    std::string collection;
    // The collection is taken from a card the user owns, so the unfiltered list has at least one
    // card to leave out. The strict size comparison at the end rests on that.
    const std::string firstMeta = own["data"][0]["cmId"];
    server_->WithState([&](backend::BackendState& state) { collection = state.cards.Meta(firstMeta)->collectionId; });
    Json query = {{"attributes", {{"collections", collection}, {"is_L_N", false}}}};
    Sent all = Call("POST", "/store/collection/cards?p=0&l=300", kDemoToken, query);
    // The same query goes out twice and differs only in this flag, so any difference between the
    // two replies comes from it.
    query["attributes"]["from_trade"] = true;
    Sent needed = Call("POST", "/store/collection/cards?p=0&l=300", kDemoToken, query);
    ASSERT_EQ(needed.Status(), 200) << needed.body;
    ASSERT_FALSE(needed.json["data"].empty());
    for (const Json& card : needed.json["data"]) {
        EXPECT_FALSE(owned.count(card["cmId"].get<std::string>())) << card["cmId"];
        EXPECT_FALSE(card.value("haveIt", false));
    }
    EXPECT_LT(needed.json["data"].size(), all.json["data"].size());
}

}  // namespace
}  // namespace backendtest
