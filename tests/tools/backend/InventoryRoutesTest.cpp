/*
 * Exercises the backend's pack routes over HTTP: listing unopened packs, opening them by id, and
 * reading the card score and the covers. The tests share one pattern: list the packs, send an
 * opening, then list again to see what changed. Their numbers rest on the seeded accounts, where
 * the demo user starts with three packs and the guest with none. The restart test starts the
 * server repeatedly on one folder, so a later server can know of the bought pack only through what
 * was kept there.
 */
#include <set>
#include <string>

#include "BackendFixture.h"
#include "tools/backend/BackendState.h"

namespace backendtest {
namespace {

using platform::Json;

class InventoryRoutesTest : public BackendFixture {
protected:
    // A status other than 200 is recorded as a failure but the body is still returned, because
    // ASSERT macros cannot be used in a function that returns a value.
    Json Packs(const std::string& token = kDemoToken) {
        Sent sent = Get("/purchase/v2/user/packs?t=0&l=100", token);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json;
    }
    // The ids are taken as Json rather than as strings so that a test can also send an ill-typed
    // list such as [7].
    static Json Body(const Json& ids, int opened = 1) {
        return {{"attributes", {{"is_opened", opened}, {"pack_ids", ids}}}};
    }
    Sent OpenPacks(const Json& ids, const std::string& token = kDemoToken, int opened = 1) {
        return Call("PUT", "/purchase/v3/user/packs", token, Body(ids, opened));
    }
    // Needs a user with at least one pack, since an empty list has no entry 0 to take the id from.
    std::string FirstPack() { return Packs()["data"][0]["pId"].get<std::string>(); }
};

TEST_F(InventoryRoutesTest, TheDemoUserHasThreeUnopenedPacksWithTheirCount) {
    Json reply = Packs();
    EXPECT_EQ(reply["count"], 3);
    ASSERT_EQ(reply["data"].size(), 3u);
    for (const Json& pack : reply["data"]) {
        EXPECT_FALSE(pack["pId"].get<std::string>().empty());
        EXPECT_EQ(pack["no_of_cards"], 5);
    }
    EXPECT_EQ(Packs(kGuestToken)["count"], 0);
}

TEST_F(InventoryRoutesTest, OpeningAnswersTheCardsOnceAndTheRepeatChangesNothing) {
    const std::string id = FirstPack();
    Sent first = OpenPacks(Json::array({id}));
    ASSERT_EQ(first.Status(), 200) << first.body;
    ASSERT_EQ(first.json["data"].size(), 5u);
    for (const Json& card : first.json["data"]) EXPECT_FALSE(card["c_id"].get<std::string>().empty());
    EXPECT_EQ(Packs()["count"], 2);
    // Read after the first opening, so that a repeat which counted the five cards again would show
    // here even if its reply looked right.
    const int cards = Get("/users/v2/user", kDemoToken).json["data"]["score"]["cards"].get<int>();

    Sent again = OpenPacks(Json::array({id}));
    ASSERT_EQ(again.Status(), 200);
    EXPECT_EQ(again.json["data"], first.json["data"]);
    EXPECT_EQ(Packs()["count"], 2);
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).json["data"]["score"]["cards"].get<int>(), cards);
}

TEST_F(InventoryRoutesTest, OnlyTheCallersOwnPacksOpen) {
    const std::string id = FirstPack();
    struct Case {
        const char* what;
        Json ids;
        const char* token;
        int opened;
    };
    // The row that mixes an own pack with "nope" matters most: with the final count of 3 it shows
    // that one bad id refuses the whole request, and that the good pack is not opened on the way.
    const Case cases[] = {
        {"another user's pack", Json::array({id}), kGuestToken, 1},
        {"an unknown id", Json::array({"nope"}), kDemoToken, 1},
        {"one foreign id among own", Json::array({id, "nope"}), kDemoToken, 1},
        {"no ids", Json::array(), kDemoToken, 1},
        {"not an id", Json::array({7}), kDemoToken, 1},
        {"closing instead of opening", Json::array({id}), kDemoToken, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpenPacks(c.ids, c.token, c.opened).Status(), 400);
    }
    EXPECT_EQ(Packs()["count"], 3) << "nothing opened";
}

// Sealed copies are kept with their packs across a restart: still outside the
// collection, and the opening afterwards moves exactly them in.
TEST_F(InventoryRoutesTest, SealedPacksSurviveARestart) {
    const std::string folder = (tempDir_ / "state").string();
    StartServer(folder);
    Sent bought = PostJson("/purchase/v3/buy/with/coin",
                           {{"attributes", {{"item_id", "pm_starter"}, {"type", "pack"}, {"quantity", 1}}}}, kDemoToken);
    ASSERT_EQ(bought.Status(), 200) << bought.body;
    const std::string packId = bought.json["data"]["pack_ids"][0].get<std::string>();
    // Reads the collection from the state itself, through server_ at the time of each call, so it
    // can be used again after a restart.
    auto owned = [&] {
        std::set<std::string> ids;
        server_->WithState([&](backend::BackendState& state) {
            for (const backend::CardCopy& c : state.cards.CopiesOf(kDemoUserId)) ids.insert(c.id);
        });
        return ids;
    };
    // Taken after the purchase while the pack is still sealed, so its five copies must be missing
    // from this set.
    const std::set<std::string> before = owned();
    StartServer(folder);
    EXPECT_EQ(owned(), before) << "a restart let sealed copies into the collection";
    // Three seeded packs and the bought one.
    EXPECT_EQ(Packs()["count"], 4);
    Sent opened = OpenPacks(Json::array({packId}));
    ASSERT_EQ(opened.Status(), 200) << opened.body;
    ASSERT_EQ(opened.json["data"].size(), 5u);
    // None of the five revealed ids was owned before; with the growth by exactly 5 below, the
    // opening added these copies and no others.
    for (const Json& card : opened.json["data"]) EXPECT_FALSE(before.count(card["c_id"].get<std::string>()));
    EXPECT_EQ(owned().size(), before.size() + 5);
    StartServer(folder);
    EXPECT_EQ(owned().size(), before.size() + 5) << "the opening is kept";
    EXPECT_EQ(Packs()["count"], 3);
}

// Packs bought with coins are listed by the name the coin store gives them.
TEST_F(InventoryRoutesTest, ACoinPackIsListedUnderItsName) {
    ASSERT_EQ(PostJson("/purchase/v3/buy/with/coin",
                       {{"attributes", {{"item_id", "pm_starter"}, {"type", "pack"}, {"quantity", 1}}}}, kDemoToken)
                  .Status(),
              200);
    Json listed = Packs()["data"][0];
    // In this listing _id carries the store's item id, shared by packs of a kind, while pId is the
    // single pack's id that an opening takes.
    EXPECT_EQ(listed["_id"], "pm_starter");
    EXPECT_EQ(listed["nm"], "Starter Pack");
}

TEST_F(InventoryRoutesTest, CoversAreTheUsersOwn) {
    Sent sent = Get("/hunt/covers", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_TRUE(sent.json["data"].contains("b_cvrs"));
    EXPECT_TRUE(sent.json["data"].contains("i_cvrs"));
}
}  // namespace
}  // namespace backendtest
