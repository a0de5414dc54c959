// The collection routes as requests see them: the JSON types the client's
// records need, refusals of bad input and of other users' copies, path
// arguments percent-decoded, and the cards kept across restarts and joins.

#include "BackendFixture.h"

#include <filesystem>
#include <string>

#include "tools/backend/Database.h"

namespace backendtest {
namespace {

using platform::Json;

// Sends requests straight to the collection routes and checks status, JSON types and lasting
// effects. Replies show what a client would read, while the fixture's helpers look into the
// server's state to see what a request really changed. Tests that change something read the
// earlier state first, because the seed decides how many copies a user has and whether the first
// one is bookmarked. The restart test runs the server several times on one folder, so its steps
// depend on each other's order.
constexpr const char* kGuestSeedToken = "seed-guest-token";  // the seeded guest, who owns copies
constexpr const char* kCardPage = "/cards/meta?p=0&l=60";
const Json kQuery = {{"attributes", Json::object()}};

class CardRoutesTest : public BackendFixture {
protected:
    // The first copy the seed gives a user, and whether it is bookmarked.
    std::pair<std::string, bool> FirstCopy(const std::string& userId) {
        // Stays an empty id and false when the user has no copies; callers that need a copy have
        // to check the id before building a path from it.
        std::pair<std::string, bool> first;
        server_->WithState([&](backend::BackendState& state) {
            const auto& copies = state.cards.CopiesOf(userId);
            if (!copies.empty()) first = {copies.front().id, copies.front().bookmarkedAt > 0};
        });
        return first;
    }
    size_t CopyCount(const std::string& userId) {
        size_t count = 0;
        // CopiesOf is counted inside the callback, so nothing that belongs to the state is used
        // after WithState returns.
        server_->WithState([&](backend::BackendState& state) { count = state.cards.CopiesOf(userId).size(); });
        return count;
    }
};

TEST_F(CardRoutesTest, RepliesCarryTheTypesTheClientReads) {
    Sent page = PostJson(kCardPage, kQuery, kDemoToken);
    ASSERT_EQ(page.Status(), 200) << page.body;
    EXPECT_TRUE(page.json["timestamp"].is_string()) << "a text time stamp, as the card page record reads it";
    EXPECT_TRUE(page.json["next_page"].is_boolean());
    EXPECT_TRUE(page.json["ts"].is_number_integer());
    // The page size asked for is l=60, and the seeded catalogue has to fill the first page
    // completely.
    ASSERT_EQ(page.json["data"].size(), 60u);
    const Json& card = page.json["data"][0];
    for (const char* text : {"_id", "c_id", "cmId", "img", "thmb_img", "lmt", "plyrPos", "nm", "tmNm", "cDt", "lock_undr", "u_id"})
        EXPECT_TRUE(card[text].is_string()) << text;
    for (const char* number : {"plyrId", "mulplr", "tmId", "speed", "skl", "pow", "hnds", "strn", "sNo", "powRank", "card_count", "typ"})
        EXPECT_TRUE(card[number].is_number_integer()) << number;
    EXPECT_TRUE(card["c_ids"].is_array());
    EXPECT_TRUE(card["locked_c_ids"].is_array());
    // The sample date only supplies the expected length, 24 characters with milliseconds and the
    // final Z; the date itself is not compared.
    EXPECT_EQ(card["cDt"].get<std::string>().size(), std::string("2026-12-29T04:00:00.000Z").size()) << "ISO 8601 UTC";
    EXPECT_EQ(card["cDt"].get<std::string>().back(), 'Z');

    for (const char* path : {"/purchase/user/wishList?t=&l=100", "/catalog/v2/albums?t=&l=100"}) {
        Sent sent = Get(path, kDemoToken);
        ASSERT_EQ(sent.Status(), 200) << path;
        EXPECT_TRUE(sent.json["timestamp"].is_string()) << path;
    }
}

TEST_F(CardRoutesTest, BadInputIsRefusedWithoutChangingAnything) {
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        int status;
    };
    const std::string query = platform::DumpJson(kQuery);
    const Case cases[] = {
            {"a page that is no number", "POST", "/cards/meta?p=abc&l=60", query, 400},
            {"a negative page", "POST", "/cards/meta?p=-1&l=60", query, 400},
            {"a body that is no query", "POST", kCardPage, "not json", 400},
            {"an empty body", "POST", kCardPage, "", 400},
            {"a sort that does not exist", "POST", kCardPage, R"({"attributes":{"sortBy":9}})", 400},
            {"an order that does not exist", "POST", kCardPage, R"({"attributes":{"sortOrder":-1}})", 400},
            {"a list where text belongs", "POST", kCardPage, R"({"attributes":{"keyword":["a"]}})", 400},
            {"an unknown owner", "POST", "/cards/meta?p=0&l=60&u_id=nobody", query, 404},
            {"copies without a card", "POST", "/purchase/v7/user/cards?p=0&u_id=&l=5", R"({"attributes":{}})", 400},
            {"copies of an unknown card", "POST", "/purchase/v7/user/cards?p=0&u_id=&l=5",
             R"({"attributes":{"card_meta_id":"cm99999"}})", 404},
            {"an unknown copy", "PUT", "/purchase/user/cards/bookmark/uc-nothing", "", 404},
            {"wishing for an unknown card", "POST", "/purchase/user/wishList/cm99999", "", 404},
            {"an unknown user's wish list", "GET", "/purchase/wishList/nobody?t=&l=60", "", 404},
            {"an unknown group", "GET", "/catalog/collection/grp999/teams?t=&l=", "", 404},
            {"a group of another collection", "GET", "/catalog/collection/col02/grp001/101/cards?t=&l=", "", 404},
            {"the store's cards with a bad body", "POST", "/store/collection/cards?p=0&l=60", "[]", 400},
    };
    // The whole body is compared, time stamps included, so the two replies must carry the same
    // server time as well as the same cards.
    const std::string before = PostJson(kCardPage, kQuery, kDemoToken).body;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Request request;
        request.method = test.method;
        request.path = test.path;
        request.body = test.body;
        request.token = kDemoToken;
        Sent sent = Send(request);
        EXPECT_EQ(sent.Status(), test.status) << sent.body;
        EXPECT_TRUE(sent.json["message"].is_string());
    }
    EXPECT_EQ(PostJson(kCardPage, kQuery, kDemoToken).body, before);
}

TEST_F(CardRoutesTest, EveryRouteWantsASignedSession) {
    const char* paths[] = {"/catalog/v2/albums?t=&l=100", "/purchase/user/wishList?t=&l=100", "/catalog/v2/collections/col01?t=&l=100"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // A token of no session must give exactly 401. Leaving out the headers only has to prevent
        // a 200, so the kind of refusal is left open there.
        EXPECT_EQ(Get(path, "not-a-session").Status(), 401);
        EXPECT_NE(Get(path, kDemoToken, Set::Headerless).Status(), 200);
    }
    EXPECT_NE(PostJson(kCardPage, kQuery, kDemoToken, Set::Basic).Status(), 200);
}

TEST_F(CardRoutesTest, OnlyTheOwnerBookmarksACopy) {
    const auto [theirs, marked] = FirstCopy(kGuestUserId);
    ASSERT_FALSE(theirs.empty());
    // Another user's copy is answered 404, just as the unknown copy uc-nothing is in the table
    // above, so the reply does not tell that the copy exists.
    EXPECT_EQ(Call("PUT", "/purchase/user/cards/bookmark/" + theirs, kDemoToken).Status(), 404);
    EXPECT_EQ(Call("DELETE", "/purchase/user/cards/bookmark/" + theirs, kDemoToken).Status(), 404);
    // Compared with the mark read at the start, since the seed may have set it either way; neither
    // the PUT nor the DELETE may have moved it.
    EXPECT_EQ(FirstCopy(kGuestUserId).second, marked);

    EXPECT_EQ(Call("PUT", "/purchase/user/cards/bookmark/" + theirs, kGuestSeedToken).Status(), 200);
    EXPECT_TRUE(FirstCopy(kGuestUserId).second);
}

TEST_F(CardRoutesTest, PathArgumentsArePercentDecoded) {
    const auto [mine, marked] = FirstCopy(kDemoUserId);
    ASSERT_GE(mine.size(), 2u);
    std::string encoded;
    for (char c : mine) {
        // Room for the percent sign, two hex digits and the terminator: 'c' is 0x63 and becomes
        // "%63". The cast to unsigned char matters for bytes above 0x7F, which could otherwise
        // turn into negative ints and print as eight digits.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
        encoded += hex;
    }
    // The verb is chosen to flip the present mark. Sending the one that matches it would leave the
    // state as it was, and the next check could not show that the encoded id was understood.
    EXPECT_EQ(Call(marked ? "DELETE" : "PUT", "/purchase/user/cards/bookmark/" + encoded, kDemoToken).Status(), 200);
    EXPECT_NE(FirstCopy(kDemoUserId).second, marked);
    EXPECT_EQ(Call("POST", "/purchase/user/wishList/%63m00002", kDemoToken).Status(), 200);  // "cm00002"
    const Json list = Get("/purchase/user/wishList?t=&l=150", kDemoToken).json["data"];
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]["cmId"], "cm00002");
}

TEST_F(CardRoutesTest, AJoiningGuestBringsItsCopiesAndWishes) {
    const size_t guestCopies = CopyCount(kGuestUserId);
    const size_t demoCopies = CopyCount(kDemoUserId);
    ASSERT_GT(guestCopies, 0u);
    // The request is signed in as the demo user, while the guest to be joined is named by its own
    // session token inside the attributes.
    Json attributes = {{"nick_name", "DemoStriker"}, {"source", "Email"}, {"kcolco6", kGuestSeedToken}};
    ASSERT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(attributes)}}, kDemoToken).Status(), 200);
    // Copies are moved and not duplicated: with 5 for the demo user and 3 for the guest, the
    // counts afterwards must be 8 and 0.
    EXPECT_EQ(CopyCount(kDemoUserId), demoCopies + guestCopies);
    EXPECT_EQ(CopyCount(kGuestUserId), 0u);
}

TEST_F(CardRoutesTest, CardsBookmarksAndWishesSurviveARestart) {
    const std::string folder = (tempDir_ / "cards").string();
    StartServer(folder);
    const auto [mine, marked] = FirstCopy(kDemoUserId);
    // Flipping the mark makes the kept state differ from the seed, so a restart that merely seeded
    // again would be noticed.
    ASSERT_EQ(Call(marked ? "DELETE" : "PUT", "/purchase/user/cards/bookmark/" + mine, kDemoToken).Status(), 200);
    ASSERT_EQ(Call("POST", "/purchase/user/wishList/cm00003", kDemoToken).Status(), 200);
    // The page without the server's origin, which changes with the port.
    auto page = [&] {
        std::string text = platform::DumpJson(PostJson(kCardPage, kQuery, kDemoToken).json["data"]);
        const std::string origin = server_->BaseUrl();
        for (size_t at = 0; (at = text.find(origin, at)) != std::string::npos;) text.erase(at, origin.size());
        return text;
    };
    const std::string before = page();

    StartServer(folder);
    EXPECT_EQ(FirstCopy(kDemoUserId).second, !marked);
    EXPECT_EQ(Get("/purchase/user/wishList?t=&l=150", kDemoToken).json["data"][0]["cmId"], "cm00003");
    EXPECT_TRUE(page() == before) << "the same cards, copies, locks and bookmarks";

    // A state kept before there was a card store gets the seeded catalogue.
    server_->Stop();
    {
        // The server is stopped first and db lives only inside these braces, so the test's own
        // connection is gone before the next start opens the file.
        backend::Database db(folder + "/backend.db");
        // Rows go but the tables stay, and only the three card entries leave the catalogue table;
        // users are untouched, so the demo session still works below.
        db.Exec("DELETE FROM pack_cards; DELETE FROM packs; DELETE FROM wish_list; DELETE FROM card_copies; DELETE FROM cards;"
                "DELETE FROM catalogue WHERE name IN ('cardAlbums', 'cardCollections', 'cardGroups')");
    }
    StartServer(folder);
    EXPECT_GT(CopyCount(kDemoUserId), 0u);
    EXPECT_EQ(Get("/catalog/v2/albums?t=&l=100", kDemoToken).json["data"].size(), 3u);
    backend::Database db(folder + "/backend.db");
    backend::Statement cards(db, "SELECT count(*) FROM cards");
    ASSERT_TRUE(cards.Step());
    // Read from the file while the server runs, so the seeded cards must be written by the time
    // StartServer returns, not just held in memory.
    EXPECT_GE(cards.Int(0), 2000);
}

}  // namespace
}  // namespace backendtest
