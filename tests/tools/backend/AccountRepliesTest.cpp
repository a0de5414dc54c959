/*
 * Signs accounts in, registers, links, updates, deactivates and deletes them over HTTP against a
 * running backend, and checks the status codes and JSON that come back. Most tests follow one
 * path: a login or registration is sent with the Login header set, the token is taken from the
 * reply, and the user record is read with it to see what really changed. The fixture starts a
 * server for each test, and the tests lean on the seeded demo and guest accounts as well as on
 * guests they create. Balances are mostly compared with a value read earlier in the same test, so
 * that reading has to come before the step under test.
 */
#include "BackendFixture.h"

namespace backendtest {
namespace {

using platform::Json;

class AccountRepliesTest : public BackendFixture {};

// The ids differ only in their last digit. A guest id names one account: the first login with it
// creates the guest, and later logins find it again until that guest is joined to another account
// or registers.
constexpr const char* kGuestA = "4d3c2b1a-0000-4000-8000-00000000000a";
constexpr const char* kGuestB = "4d3c2b1a-0000-4000-8000-00000000000b";

// Logs in twice with one guest id and reads the record through each token; equal user_id values
// show that the second login found the account instead of creating another.
TEST_F(AccountRepliesTest, ANewGuestGetsASessionAndAFullGuestRecord) {
    Sent login = PostJson("/auth/login", {{"loginType", "guest"}, {"guestId", kGuestA}}, "", Set::Login);
    ASSERT_EQ(login.Status(), 200) << login.body;
    // A reference into login.json, so login has to stay alive and unchanged while data is read.
    const Json& data = login.json["data"];
    EXPECT_FALSE(data["token"].get<std::string>().empty());
    EXPECT_FALSE(data["refreshToken"].get<std::string>().empty());
    EXPECT_EQ(data["guestId"], kGuestA);
    // The guest login is reported as kind 3, where the user name login further down is reported as
    // 1.
    EXPECT_EQ(data["eLoginType"], 3);
    EXPECT_TRUE(login.json["timestamp"].is_number_integer());

    Sent user = Get("/users/v2/user", data["token"].get<std::string>());
    ASSERT_EQ(user.Status(), 200) << user.body;
    const Json& record = user.json["data"];
    EXPECT_EQ(record["source"], "Guest");
    EXPECT_EQ(record["type"], "GUEST");
    EXPECT_EQ(record["on_boarding"], 0);
    EXPECT_EQ(record["nick_name"], "");
    // A new guest starts with 500 coins. The update test below relies on the same figure to show
    // that a balance sent by the client is not taken over.
    EXPECT_EQ(record["score"]["coins"], 500);
    for (const char* key : {"user_id", "profile_picture", "friends", "score", "combo", "battle", "pft", "kcolco6"})
        EXPECT_TRUE(record.contains(key)) << key;

    // The same guest id signs in to the same account.
    Sent again = PostJson("/auth/login", {{"loginType", "guest"}, {"guestId", kGuestA}}, "", Set::Login);
    Sent second = Get("/users/v2/user", again.json["data"]["token"].get<std::string>());
    EXPECT_EQ(second.json["data"]["user_id"], record["user_id"]);
}

// Each body fails for one reason, and each gets the same 400 without a data object, so no refused
// login hands out a token.
TEST_F(AccountRepliesTest, LoginRefusals) {
    const std::pair<const char*, Json> cases[] = {
            {"wrong password", {{"loginType", "byUserName"}, {"username", "demo@qorv.app"}, {"password", "nope"}}},
            {"unknown e-mail", {{"loginType", "byUserName"}, {"username", "who@qorv.app"}, {"password", "demo1234"}}},
            {"guest without id", {{"loginType", "guest"}, {"guestId", ""}}},
            {"unknown kind", {{"loginType", "magic"}}},
            {"social without provider", {{"loginType", "byUserId"}, {"socialNetworkId", "1"}, {"at", "x"}}},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        Sent sent = PostJson("/auth/login", body, "", Set::Login);
        EXPECT_EQ(sent.Status(), 400) << sent.body;
        EXPECT_FALSE(sent.json.contains("data"));
    }
    // PostJson dumps a Json value and so sends well-formed text; a body that cannot be parsed has
    // to go through a Request filled by hand.
    Request unreadable;
    unreadable.method = "POST";
    unreadable.path = "/auth/login";
    unreadable.set = Set::Login;
    unreadable.body = "not json";
    EXPECT_EQ(Send(unreadable).Status(), 400);
}

// Only the address is written in mixed case, the password is sent exactly. The user_id check shows
// that the login reached the seeded demo account and did not open a new one.
TEST_F(AccountRepliesTest, EmailLoginIgnoresTheCaseOfTheAddress) {
    Sent sent = PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", "Demo@Qorv.App"}, {"password", "demo1234"}},
                         "", Set::Login);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(sent.json["data"]["eLoginType"], 1);
    EXPECT_EQ(sent.json["data"]["firstName"], "Dana");
    EXPECT_EQ(Get("/users/v2/user", sent.json["data"]["token"].get<std::string>()).json["data"]["user_id"], kDemoUserId);
}

// Follows one address through its whole path: registered, refused when registered again, used to
// log in, then used for a password reset. The order matters, as each step needs the account made
// by the first.
TEST_F(AccountRepliesTest, RegistrationThenLoginThenPasswordReset) {
    // The address holds a plus sign on purpose, because the reset further down has to carry it
    // through a query string. The empty guestId makes this a sign-up from no guest.
    Json model = {{"firstName", "Ana"}, {"secondName", "Lee"}, {"phone", ""}, {"email", "ana+q@example.com"},
                  {"password", "pa55word"}, {"address1", ""}, {"address2", ""}, {"city", ""}, {"state", ""},
                  {"country", ""}, {"zip", 0}, {"guestId", ""}};
    Sent registered = PostJson("/auth/register", model, "", Set::Login);
    ASSERT_EQ(registered.Status(), 200) << registered.body;
    // Registration answers with a string and not with a session object, which is why a separate
    // login follows to get a token.
    EXPECT_TRUE(registered.json["data"].is_string());
    EXPECT_TRUE(registered.json["timestamp"].is_number_integer());
    EXPECT_EQ(PostJson("/auth/register", model, "", Set::Login).Status(), 400);  // taken

    Sent login = PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", "ana+q@example.com"}, {"password", "pa55word"}},
                          "", Set::Login);
    ASSERT_EQ(login.Status(), 200) << login.body;
    Json record = Get("/users/v2/user", login.json["data"]["token"].get<std::string>()).json["data"];
    // The source comes from the way the account was made: Email here, Guest for a guest login and
    // Social for a provider login.
    EXPECT_EQ(record["source"], "Email");
    EXPECT_EQ(record["last_name"], "Lee");

    // The app escapes "+" in the address; it arrives intact.
    Sent reset = Get("/auth/forgot-pwd?q=ana%2Bq%40example.com", "", Set::Login);
    // In a query a bare plus can be read as a space, so it is sent as %2B and the at sign as %40.
    // The message check below finds the decoded address.
    EXPECT_EQ(reset.Status(), 200) << reset.body;
    EXPECT_NE(reset.json["message"].get<std::string>().find("ana+q@example.com"), std::string::npos);
    // An address without an account gets the same answer: the reset tells no one who is registered.
    Sent unknown = Get("/auth/forgot-pwd?q=nobody%40example.com", "", Set::Login);
    EXPECT_EQ(unknown.Status(), 200);
    EXPECT_EQ(unknown.json["message"], "If an account is registered with nobody@example.com, we have sent password "
                                       "reset instructions to it.");
    // Text that is not an address is refused for its form. That differs from a well-formed address
    // without an account, which gets 200, and it gives away nothing about who is registered.
    EXPECT_EQ(Get("/auth/forgot-pwd?q=not-an-address", "", Set::Login).Status(), 400);
    // The reset request is a Login request.
    EXPECT_EQ(Get("/auth/forgot-pwd?q=ana%2Bq%40example.com", "", Set::Basic).Status(), 400);
}

// The first login reaches a seeded account, known by its nickname. The second changes the network
// id and the provider but keeps the name fields.
TEST_F(AccountRepliesTest, SocialSignInFindsTheAccountAgain) {
    Json body = {{"loginType", "byUserId"}, {"socialNetworkId", "google-1000001"}, {"oAuthProvider", "GooglePlus"},
                 {"guestId", ""}, {"username", "sam.reed@example.com"}, {"firstName", "Sam"}, {"lastName", "Reed"},
                 {"at", "access"}};
    Sent sent = PostJson("/auth/login", body, "", Set::Login);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(sent.json["data"]["eSocialNetworkType"], 2);
    EXPECT_EQ(Get("/users/v2/user", sent.json["data"]["token"].get<std::string>()).json["data"]["nick_name"], "WingWizard");

    // The body is reused with only the identity changed, so the record read afterwards must be a
    // Social one that carries the first name sent here.
    body["socialNetworkId"] = "apple-new";
    body["oAuthProvider"] = "Apple";
    Sent fresh = PostJson("/auth/login", body, "", Set::Login);
    Json record = Get("/users/v2/user", fresh.json["data"]["token"].get<std::string>()).json["data"];
    EXPECT_EQ(record["source"], "Social");
    EXPECT_EQ(record["first_name"], "Sam");
}

// Gives a guest a team, then signs up through a provider with that guest's id. The team and coins
// must turn up on the Social account, and the guest's own token must stop working.
TEST_F(AccountRepliesTest, ASocialSignUpBringsTheGuestsTeamAndProgress) {
    std::string guest = NewGuest(kGuestB);
    Json team = {{"fav_team", "REDHAVEN CITY"}, {"team_id", "103"}, {"on_boarding_stage", "1"}, {"source", "Guest"}};
    ASSERT_EQ(SendForm("POST", "/users/v2/user", {{"attributes", platform::DumpJson(team)}}, guest).Status(), 200);
    // Read before the social login, because afterwards the guest's token is answered with 401 and
    // its balance can no longer be asked for.
    const int guestCoins = Get("/users/v2/user", guest).json["data"]["score"]["coins"].get<int>();

    Json body = {{"loginType", "byUserId"}, {"socialNetworkId", "fb-new-2"}, {"oAuthProvider", "Facebook"},
                 {"guestId", kGuestB}, {"username", ""}, {"firstName", "Ida"}, {"lastName", "Lund"}, {"at", "access"}};
    Sent login = PostJson("/auth/login", body, "", Set::Login);
    ASSERT_EQ(login.Status(), 200) << login.body;
    Json record = Get("/users/v2/user", login.json["data"]["token"].get<std::string>()).json["data"];
    EXPECT_EQ(record["source"], "Social");
    EXPECT_EQ(record["team_id"], "103");
    EXPECT_EQ(record["fav_team"], "REDHAVEN CITY");
    EXPECT_EQ(record["score"]["coins"], guestCoins);  // the new account stands in for the guest, its grant not added
    EXPECT_EQ(Get("/users/v2/user", guest).Status(), 401);  // the guest account is gone
    // Signing in again with the same guest id finds no guest to join.
    Sent again = PostJson("/auth/login", body, "", Set::Login);
    ASSERT_EQ(again.Status(), 200) << again.body;
    // The second login must leave the balance as the first one left it, so repeating a sign-up
    // with the same guest id adds no coins.
    EXPECT_EQ(Get("/users/v2/user", again.json["data"]["token"].get<std::string>()).json["data"]["score"]["coins"],
              record["score"]["coins"]);
}

// Sends two partial updates and reads the merged record. The team set by the first must survive
// the second, which does not mention it.
TEST_F(AccountRepliesTest, UserUpdatesChangeOnlyTheKeysSent) {
    std::string token = NewGuest(kGuestA);
    Sent put = SendForm("PUT", "/users/v2/user",
                        {{"attributes", R"({"fav_team":"KINGSPORT FC","team_id":"106","on_boarding_stage":"1","source":"Guest"})"}},
                        token);
    ASSERT_EQ(put.Status(), 200) << put.body;
    // A PUT answers without the record, while the POST below returns it in full, so the result of
    // both updates is checked on the POST reply.
    EXPECT_FALSE(put.json.contains("data"));
    EXPECT_TRUE(put.json["timestamp"].is_string());

    Sent post = SendForm("POST", "/users/v2/user",
                         {{"attributes", R"({"on_boarding":1,"on_boarding_step_count":3,"source":"Guest","score":{"coins":900}})"}},
                         token);
    ASSERT_EQ(post.Status(), 200) << post.body;
    const Json& record = post.json["data"];
    EXPECT_EQ(record["fav_team"], "KINGSPORT FC");
    // The value was sent as the string "1" and comes back as the number 1, so the server converts
    // it when it stores the update.
    EXPECT_EQ(record["on_boarding_stage"], 1);
    EXPECT_EQ(record["on_boarding"], 1);
    EXPECT_EQ(record["on_boarding_step_count"], 3);
    EXPECT_EQ(record["score"]["coins"], 500);  // sent, but a balance is the server's
    EXPECT_EQ(record["score"]["packs"], 1);  // not sent, kept
}

// Tries one bad update after another and compares the whole record at the end, so a single field
// that slipped through in any of them fails the test.
TEST_F(AccountRepliesTest, RefusedUpdatesLeaveTheRecordAlone) {
    std::string token = NewGuest(kGuestA);
    // Held as a copy of the whole record, taken before the first refused update.
    Json before = Get("/users/v2/user", token).json["data"];
    // Several cases pair a bad value with one that would be fine alone, such as first_name "X"
    // beside an unknown source. If the server applied fields before it had checked them all, the
    // final comparison would show it.
    const std::pair<const char*, std::string> cases[] = {
            {"unknown source", R"({"source":"Robot","first_name":"X"})"},
            {"nickname taken", R"({"nick_name":"demostriker","source":"Guest"})"},
            {"bad number", R"({"on_boarding":"yes","source":"Guest"})"},
            {"bad score", R"({"score":{"coins":-5},"source":"Guest"})"},
            {"not an object", R"(["source"])"},
            {"unknown team", R"({"fav_team":"NOWHERE FC","team_id":"999","on_boarding_stage":"1","source":"Guest"})"},
            {"team id not a number", R"({"fav_team":"X","team_id":"10a","source":"Guest"})"},
    };
    for (const auto& [name, attributes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", attributes}}, token).Status(), 400);
    }
    // A form without the attributes field is refused as well, even though the field it does carry
    // holds a valid JSON object.
    EXPECT_EQ(SendForm("PUT", "/users/v2/user", {{"other", "{}"}}, token).Status(), 400);
    // With no form set, Prepare sends the body as application/json, which is the case wanted here.
    Request json;
    json.method = "PUT";
    json.path = "/users/v2/user";
    json.token = token;
    json.body = R"({"attributes":{"source":"Guest"}})";
    EXPECT_EQ(Send(json).Status(), 400);  // the record travels as a form
    EXPECT_EQ(Get("/users/v2/user", token).json["data"], before);
}

// The claimed source is accepted with 200 but not stored. A guest claiming Social or Email stays a
// Guest, and an e-mail account claiming Guest stays Email.
TEST_F(AccountRepliesTest, AnUpdateCannotReSourceTheAccount) {
    std::string token = NewGuest(kGuestA);
    for (const char* claimed : {"Social", "Email"}) {
        SCOPED_TRACE(claimed);
        Json attributes = {{"fav_team", "REDHAVEN CITY"}, {"team_id", "103"}, {"on_boarding_stage", "1"}, {"source", claimed}};
        ASSERT_EQ(SendForm("POST", "/users/v2/user", {{"attributes", platform::DumpJson(attributes)}}, token).Status(), 200);
        Json record = Get("/users/v2/user", token).json["data"];
        EXPECT_EQ(record["source"], "Guest");
        EXPECT_EQ(record["type"], "GUEST");
        // The team from the same request did arrive, so the unchanged source is not the result of
        // an update that was dropped whole.
        EXPECT_EQ(record["team_id"], "103");
    }
    Json email = {{"first_name", "Dee"}, {"source", "Guest"}};
    ASSERT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(email)}}, kDemoToken).Status(), 200);
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).json["data"]["source"], "Email");
}

// The guest's session token travels in the kcolco6 attribute of the demo account's update. It
// tells the server which guest to join, and once that is done the guest's account is gone and its
// token refused.
TEST_F(AccountRepliesTest, ALinkTokenJoinsTheGuestsCardsButNotItsCoinsToTheAccount) {
    std::string guest = NewGuest(kGuestB);
    SendForm("PUT", "/users/v2/user", {{"attributes", R"({"source":"Guest","score":{"coins":700,"packs":2}})"}}, guest);
    // Taken before the join; afterwards the demo balance has to be exactly this number.
    int demoCoins = Get("/users/v2/user", kDemoToken).json["data"]["score"]["coins"].get<int>();

    Json attributes = {{"nick_name", "DemoStriker"}, {"source", "Email"}, {"kcolco6", guest}};
    Sent sent = SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(attributes)}}, kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    Json record = Get("/users/v2/user", kDemoToken).json["data"];
    EXPECT_EQ(record["score"]["coins"], demoCoins);  // a guest's starting grant is no one else's to take
    EXPECT_EQ(Get("/users/v2/user", guest).Status(), 401);  // the guest account is gone
}

// The server listens on a port chosen at start, so a stored absolute URL would point nowhere after
// the next start. The record therefore keeps a {{base}} placeholder, and the reply puts the
// current base URL back in.
TEST_F(AccountRepliesTest, AChosenAvatarIsKeptAcrossPorts) {
    std::string picture = server_->BaseUrl() + "/images/avatars/avatar_5.jpg";
    Json attributes = {{"profile_picture", picture}, {"source", "Email"}};
    ASSERT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", platform::DumpJson(attributes)}}, kDemoToken).Status(), 200);
    bool stored = false;
    // Looks at the stored record itself, because a reply has its placeholder already replaced and
    // could not show the difference.
    server_->WithState([&](backend::BackendState& state) {
        stored = state.FindUser(kDemoUserId)->Text("profile_picture") == "{{base}}/images/avatars/avatar_5.jpg";
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).json["data"]["profile_picture"], picture);
}

// This reply carries the time twice, ts as an integer and timestamp as a string, and the types are
// part of what is checked.
TEST_F(AccountRepliesTest, AvatarSettings) {
    Sent sent = Get("/avatars", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_TRUE(sent.json["ts"].is_number_integer());
    EXPECT_TRUE(sent.json["timestamp"].is_string());
    const Json& data = sent.json["data"];
    EXPECT_TRUE(data["feature_trade_cost"].is_number_integer());
    EXPECT_EQ(data["coin"][0]["role"], "Regular");
    // Ends in a slash: the avatar URL of the test above is this text followed by a file name.
    EXPECT_EQ(data["avtr_cloud_url"], server_->BaseUrl() + "/images/avatars/");
}

// Lists the achievements, claims the rule for 10 packs and compares the user record before and
// after. With 12 packs opened the rules fall into three states: already claimed, claimable and out
// of reach.
TEST_F(AccountRepliesTest, AchievementsAreClaimedOncePerRule) {
    Sent list = Get("/achievements", kDemoToken);
    ASSERT_EQ(list.Status(), 200) << list.body;
    // Points into list.json, so list must outlive it. The entry is searched by key, which keeps
    // the test free of the order in the list.
    const Json* packs = nullptr;
    for (const Json& a : list.json["data"])
        if (a["activity_key"] == "open_pack") packs = &a;
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ((*packs)["current_count"], 12);
    EXPECT_EQ((*packs)["rules"][0]["achieved"], true);     // claimed in the seed
    EXPECT_EQ((*packs)["rules"][1]["can_claim"], true);    // 10 reached
    EXPECT_EQ((*packs)["rules"][2]["can_claim"], false);   // 50 not reached

    Json before = Get("/users/v2/user", kDemoToken).json["data"];
    // A claim names its rule by the count to be reached, here 10, and not by its position or by
    // the user's own count of 12.
    Json claim = {{"attributes", {{"count", 10}, {"activity_key", "open_pack"}}}};
    Sent claimed = PostJson("/achievements", claim, kDemoToken);
    ASSERT_EQ(claimed.Status(), 200) << claimed.body;
    EXPECT_TRUE(claimed.json["timestamp"].is_number_integer());
    EXPECT_EQ(claimed.json["data"]["coin"], 200);
    Json after = Get("/users/v2/user", kDemoToken).json["data"];
    // The 200 coins named in the reply must really be credited, and the achievement counter must
    // rise by exactly one.
    EXPECT_EQ(after["score"]["coins"], before["score"]["coins"].get<int>() + 200);
    EXPECT_EQ(after["achievement"], before["achievement"].get<int>() + 1);

    // Refused for three different reasons: the rule was claimed just above, 50 is more than the 12
    // reached, and the last key belongs to no achievement.
    EXPECT_EQ(PostJson("/achievements", claim, kDemoToken).Status(), 400);  // twice
    EXPECT_EQ(PostJson("/achievements", {{"attributes", {{"count", 50}, {"activity_key", "open_pack"}}}}, kDemoToken).Status(), 400);
    EXPECT_EQ(PostJson("/achievements", {{"attributes", {{"count", 1}, {"activity_key", "nothing"}}}}, kDemoToken).Status(), 400);
}

}  // namespace
}  // namespace backendtest

namespace backendtest {
namespace {

using platform::Json;

// Adds helpers for accounts that are made, used and then removed. They cover only e-mail accounts;
// guests come from NewGuest of the base class.
class AccountRemovalTest : public BackendFixture {
protected:
    // Returns the token after a 200 and otherwise the reply's message, so one helper serves both
    // the logins that must work and those that must fail. A status other than expectStatus is
    // recorded as a failure, but the caller carries on.
    std::string LogIn(const std::string& email, const std::string& password, int expectStatus = 200) {
        Sent login = PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", email}, {"password", password}},
                              "", Set::Login);
        EXPECT_EQ(login.Status(), expectStatus) << login.body;
        return login.Status() == 200 ? login.json["data"]["token"].get<std::string>() : login.json.value("message", "");
    }
    // Name and password are fixed, so tests log in with "pa55word" afterwards. An empty guestId
    // registers from no guest.
    Sent Register(const std::string& email, const std::string& guestId) {
        return PostJson("/auth/register",
                        {{"firstName", "Ana"}, {"secondName", "Lee"}, {"email", email}, {"password", "pa55word"},
                         {"guestId", guestId}},
                        "", Set::Login);
    }
    // Keeps the order of the reply and gives an empty list when data holds no trades.
    static std::vector<std::string> TradeIds(const Sent& list) {
        std::vector<std::string> ids;
        for (const Json& t : list.json["data"]) ids.push_back(t["_id"]);
        return ids;
    }
};

constexpr const char* kGuestC = "4d3c2b1a-0000-4000-8000-00000000000c";

// Registers twice from one guest id and once from none. The first registration turns the guest
// into the account, with the same user_id and the bonus added: 500 coins become 5500. The second
// takes over a newly opened guest and leaves its coins as they were.
TEST_F(AccountRemovalTest, AGuestWhoRegistersKeepsTheGuestsOwnAccount) {
    std::string guest = NewGuest(kGuestC);
    Json before = Get("/users/v2/user", guest).json["data"];
    ASSERT_EQ(Register("ana@example.com", kGuestC).Status(), 200);
    std::string token = LogIn("ana@example.com", "pa55word");
    Json record = Get("/users/v2/user", token).json["data"];
    EXPECT_EQ(record["user_id"], before["user_id"]);
    EXPECT_EQ(record["score"]["coins"], before["score"]["coins"].get<int64_t>() + 5000) << "the sign-up bonus";
    EXPECT_EQ(record["source"], "Email");
    EXPECT_EQ(record["type"], "USER");
    EXPECT_EQ(record["first_name"], "Ana");
    // The old guest id opens a new guest now, never the registered account.
    Sent again = PostJson("/auth/login", {{"loginType", "guest"}, {"guestId", kGuestC}}, "", Set::Login);
    ASSERT_EQ(again.Status(), 200);
    const std::string second = again.json["data"]["token"].get<std::string>();
    Json secondGuest = Get("/users/v2/user", second).json["data"];
    // The id was released by the registration, so this login must open an account of its own and
    // not lead back into the registered one.
    EXPECT_NE(secondGuest["user_id"], before["user_id"]);
    // A second account made from the same guest id gets no second bonus.
    ASSERT_EQ(Register("ana2@example.com", kGuestC).Status(), 200);
    Json secondAccount = Get("/users/v2/user", LogIn("ana2@example.com", "pa55word")).json["data"];
    EXPECT_EQ(secondAccount["user_id"], secondGuest["user_id"]);
    EXPECT_EQ(secondAccount["score"]["coins"], secondGuest["score"]["coins"]);
    // A plain sign-up, from no guest, promises nothing and credits nothing.
    ASSERT_EQ(Register("bo@example.com", "").Status(), 200);
    Json plain = Get("/users/v2/user", LogIn("bo@example.com", "pa55word")).json["data"];
    // The balance is compared with that of a guest created on the spot, so the check holds
    // whatever the starting grant is.
    EXPECT_EQ(plain["score"]["coins"], Get("/users/v2/user", NewGuest("4d3c2b1a-0000-4000-8000-00000000000d")).json["data"]["score"]["coins"]);
}

// Three accounts are needed: the demo user who offers a trade, the seeded guest who bids on it,
// and a new one who is still there to look at the list after the other two have been deleted.
TEST_F(AccountRemovalTest, ADeletedAccountGoesWithItsSessionsTradesAndBids) {
    ASSERT_EQ(Register("del@example.com", "").Status(), 200);
    std::string token = LogIn("del@example.com", "pa55word");
    // The lambda is called at once, so the id can be const while the status is still checked.
    // Later steps put this id into the bid's path.
    const std::string demoTrade = [&] {
        Sent sent = Call("POST", "/trade/v1/trade", kDemoToken,
                         {{"attributes",
                           {{"user_level", 1}, {"offered_cards", Json::array({FreeCopy(kDemoUserId)})},
                            {"preferred_cards", Json::array({"cm00009"})}, {"expiry_time", 24}, {"is_featured", false},
                            {"trade_message", "hi"}}}});
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json["data"].value("_id", "");
    }();
    // The bid has to exist before the guest is deleted, otherwise the empty bids further down
    // would prove nothing.
    ASSERT_EQ(Call("POST", "/trade/v1/new_trade/" + demoTrade + "/bid", kGuestToken,
                   {{"attributes", {{"proposed_cards", Json::array({FreeCopy(kGuestUserId)})}}}})
                  .Status(),
              200);

    // The seed guest leaves: its bid goes from the demo's trade.
    Sent gone = Call("DELETE", "/auth/api/auth/delete-user-account", kGuestToken);
    ASSERT_EQ(gone.Status(), 200) << gone.body;
    EXPECT_EQ(Get("/users/v2/user", kGuestToken).Status(), 401);
    Sent alerts = Call("PUT", "/trade/v1/new_trade?t=0&l=10&type=alert", kDemoToken, Json{{"attributes", {{"keyword", ""}}}});
    // Trades without a bids key count as having none; a bid left over is printed with its trade.
    for (const Json& t : alerts.json["data"]) EXPECT_TRUE(t.value("bids", Json::array()).empty()) << t.dump();

    // The demo user leaves: its trade is listed to no one any more.
    ASSERT_EQ(Call("DELETE", "/auth/api/auth/delete-user-account", kDemoToken).Status(), 200);
    // Asked with the third account's token, as the two others no longer have a session.
    EXPECT_TRUE(TradeIds(Call("PUT", "/trade/v1/trade?t=0&l=10&type=all", token, Json{{"attributes", {{"keyword", ""}}}}))
                    .empty());
    // A deleted account is refused with 400, while a deactivated one gets 403 and a message of its
    // own.
    LogIn("demo@qorv.app", "demo1234", 400);
}

// Deactivation ends the sessions and blocks the login but keeps the account, which is why its
// address cannot be registered again.
TEST_F(AccountRemovalTest, ADeactivatedAccountIsSignedOutAndRefused) {
    ASSERT_EQ(Register("off@example.com", "").Status(), 200);
    std::string token = LogIn("off@example.com", "pa55word");
    Sent off = Call("DELETE", "/auth/api/auth/deactivate-user-account", token);
    ASSERT_EQ(off.Status(), 200) << off.body;
    EXPECT_EQ(Get("/users/v2/user", token).Status(), 401) << "its sessions end";
    // The password is right, so the refusal comes from the account's state; LogIn hands back the
    // message because the status is not 200.
    EXPECT_EQ(LogIn("off@example.com", "pa55word", 403), "Your Account has been successfully deactivated");
    EXPECT_EQ(Register("off@example.com", "").Status(), 400) << "the address stays taken";
}

}  // namespace
}  // namespace backendtest
