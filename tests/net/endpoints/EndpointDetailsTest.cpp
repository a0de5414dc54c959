// The single operations whose handling goes beyond one row of the table.

#include <optional>
#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "net/TokenFiles.h"
#include "model/cards/FilterBody.h"
#include "model/account/AccountRecords.h"
#include "model/home/HomeRecords.h"
#include "model/account/LoginRecords.h"
#include "platform/Device.h"
#include "platform/json/JsonRecord.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

// The fixture tests script one reply on the fake backend, make a client call and wait in real time
// until a flag set in the callback, or another visible effect, shows that the reply was handled.
// They then compare the request last sent, the values handed to the callback, the recorded alerts
// or the stored session. SetUp has already signed in with token "tok" and refresh token "ref", so
// a test of a signed-out call deletes the session first. Callbacks write to locals by reference,
// so a test must wait for its callback before it returns. The plain TEST cases at the end use
// static builders and need no backend.
class EndpointDetails : public EndpointFixture {
protected:
    // The base must run first, as it resets the shell hooks and points the configuration at the
    // fake backend. SignIn then writes the stored session only; it leaves api->authToken alone,
    // which the token tests below rely on.
    void SetUp() override {
        EndpointFixture::SetUp();
        SignIn();
    }
};

TEST_F(EndpointDetails, ContactMessageListsTheFieldsAndEscapesWhatWasTyped) {
    platform::DeviceInfo device = platform::Device::Info();
    // The parenthesised part is expected to be cut but not the blank before it, so "Android OS 13
    // (API-33)" is sent as "Android OS 13 " with a trailing blank.
    device.operatingSystem = "Android OS 13 (API-33)";
    // Blanks in the model are sent as plus signs: "Pixel 7 Pro" becomes "Pixel+7+Pro".
    device.deviceModel = "Pixel 7 Pro";
    device.appVersion = "2.1";
    platform::Device::Set(device);
    backend.On("POST", "/users/contact/email", FakeReply::Ok());

    std::optional<bool> sent;
    // The arguments run id, name, nickname, level, email, topic, phone, description, an order that
    // neither the message nor the attributes follow. Nickname and description hold markup so that
    // escaping shows.
    api->UpdateContactTokenDetails("u1", "Ana Lima", "a<b>", 4, "a@b.c", 2, "555", "help & <script>x</script>",
                                   [&](bool ok) { sent = ok; });
    ASSERT_TRUE(Await([&] { return sent.has_value(); }));
    EXPECT_TRUE(*sent);
    // The message escapes typed text, so a<b> reads a&lt;b&gt; here. The topic is not listed, and
    // an extra break separates the fields from the description.
    const std::string message =
        "userid: u1<br/>name: Ana Lima<br/>email: a@b.c<br/>phone: 555<br/>nickname: a&lt;b&gt;<br/>level: 4<br/>"
        "appversion: 2.1<br/>device_os: Android OS 13 <br/>device_type: Pixel+7+Pro<br/>"
        "<br/>help &amp; &lt;script&gt;x&lt;/script&gt;";
    // Topic and level travel as strings, not numbers. The nickname attribute stays as typed, since
    // only the message is HTML.
    Json expected = {{"attributes",
                      {{"userid", "u1"},
                       {"name", "Ana Lima"},
                       {"email", "a@b.c"},
                       {"topicId", "2"},
                       {"level", "4"},
                       {"phone", "555"},
                       {"nickname", "a<b>"},
                       {"appversion", "2.1"},
                       {"device_os", "Android OS 13 "},
                       {"device_type", "Pixel+7+Pro"},
                       {"message", message}}}};
    EXPECT_EQ(backend.Last().body, platform::DumpJson(expected));
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Generic));
}

TEST_F(EndpointDetails, ContactMessageWithoutDescriptionEndsInTwoBreaks) {
    backend.On("POST", "/users/contact/email", FakeReply::Ok());
    bool done = false;
    // The callback's flag is ignored because this test is about the body that was sent.
    api->UpdateContactTokenDetails("u1", " ", "n", 1, "", 0, "", "", [&](bool) { done = true; });
    ASSERT_TRUE(Await([&] { return done; }));
    Json body;
    ASSERT_TRUE(platform::ParseJson(backend.Last().body, body));
    std::string message = body["attributes"]["message"];
    // One break closes the device_type field and the other is the separator before the
    // description, which stays even when nothing follows it.
    EXPECT_TRUE(message.ends_with("<br/><br/>")) << message;
}

TEST_F(EndpointDetails, AchievementClaimRefusalCallsBackBeforeTheAlert) {
    backend.On("POST", "/achievements", FakeReply::Status(409, "claimed already"));
    bool done = false;
    api->UpdateAchivementClaimDetails(3, "trade", [&](bool ok) {
        // The callback writes to the same list as the fixture's alert hook, so the list shows
        // which of the two came first.
        events.push_back(ok ? "callback:true" : "callback:false");
        done = true;
    });
    ASSERT_TRUE(Await([&] { return done; }));
    EXPECT_EQ(events, (std::vector<std::string>{"callback:false", "alert:Warnung"}));
}

TEST_F(EndpointDetails, UnreadableAchievementListStopsTheSpinnerAndCallsBackWithNothing) {
    // The body is plain text, so there is no status or message to read from it and nothing to put
    // in an alert.
    backend.On("GET", "/achievements", FakeReply::Raw(502, "Bad gateway", "text/plain"));
    int calls = 0;
    bool empty = false;
    api->GetAchievementsList([&](const auto& list) {
        ++calls;
        // An absent list is told apart from a list with no entries; a failure has to give the
        // former.
        empty = !list.has_value();
    });
    // The test waits for both effects because it does not fix their order. Settle then leaves time
    // for a second callback, which the count below would reveal.
    ASSERT_TRUE(Await([&] { return spinnerStops == 1 && calls > 0; }));
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EndpointDetails, RefusedBannerReplyStillHandsOverItsBanners) {
    FakeReply reply = FakeReply::Status(400, "partial");
    // The second banner has no a_img and must still be counted, so a missing member may not drop
    // an entry.
    reply.data = Json::parse(R"([{"c_dt":"d1","a_img":"http://x/1.png"},{"c_dt":"d2"}])");
    backend.On("GET", "/banners", reply);
    std::optional<std::pair<bool, size_t>> got;
    api->GetBannersData("ads", [&](bool ok, const std::vector<BannerDetailsModel>& list) { got = {ok, list.size()}; });
    ASSERT_TRUE(Await([&] { return got.has_value(); }));
    // The flag and the list are independent: the 400 gives false, yet both banners arrive.
    EXPECT_EQ(*got, std::make_pair(false, size_t{2}));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].description, "partial");
}

TEST_F(EndpointDetails, LoginBannersAreSentWithoutASession) {
    // This undoes the sign-in of SetUp, so the call has to work with no stored session at all.
    API::TokenFiles::DeleteToken();
    backend.On("GET", "/banners", FakeReply::Ok(Json::array()));
    // An optional keeps "not called yet" apart from "called with false", so the wait cannot end
    // early on a failure.
    std::optional<bool> ok;
    api->GetBannersData("login", [&](bool flag, const auto&) { ok = flag; });
    ASSERT_TRUE(Await([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_FALSE(backend.Last().HasHeader("Authorization"));
}

TEST_F(EndpointDetails, TeamsListIsSentWithoutASession) {
    API::TokenFiles::DeleteToken();
    backend.On("GET", "/teams/mobile/teams", FakeReply::Ok(Json{{"zip_url", ""}, {"list", Json::array()}}));
    std::optional<bool> ok;
    api->GetTeamsList([&](bool flag, const auto&) { ok = flag; });
    ASSERT_TRUE(Await([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    // This is stricter than the login banner test, which looks only for Authorization: here no
    // backend header may be sent.
    EXPECT_TRUE(backend.Last().BackendHeaderNames().empty());
}

TEST_F(EndpointDetails, ReferralTermsWithoutATierOrBonusFailSilently) {
    // Both replies are well-formed 200s, so the failure must come from their content: the first
    // has no tier at all, the second has a tier whose bonus list is empty.
    const char* replies[] = {R"({"status":200,"message":"OK","timestamp":"1","data":[]})",
                             R"({"status":200,"message":"OK","timestamp":"1","data":[{"price_from":2,"bonus":[]}]})"};
    for (const char* text : replies) {
        SCOPED_TRACE(text);
        backend.On("GET", "/users/v4/dashboard/referral", FakeReply::Raw(200, text));
        // Declared inside the loop so that the second round waits for its own callback instead of
        // seeing the first one's result.
        std::optional<bool> ok;
        api->GetReferralSettings([&](bool flag, const ReferralBonus&, double) { ok = flag; });
        ASSERT_TRUE(Await([&] { return ok.has_value(); }));
        EXPECT_FALSE(*ok);
        EXPECT_TRUE(alerts.empty());
    }
}

TEST_F(EndpointDetails, OtherUserReplyWithoutAUserIsNone) {
    backend.On("GET", "/users/v2/user/details", FakeReply::Ok(Json::array()));
    // The user is empty both before the callback and after a reply without one, so a separate flag
    // has to tell that the callback ran.
    bool called = false;
    std::optional<UserDetailsResponseModel> user;
    api->GetUserForId("u1", false, [&](const std::optional<UserDetailsResponseModel>& u) {
        called = true;
        user = u;
    });
    ASSERT_TRUE(Await([&] { return called; }));
    EXPECT_FALSE(user.has_value());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EndpointDetails, TokenRefreshStoresTheNewAccessToken) {
    // Both values differ from the stored "tok" and "ref", so the checks below can tell which of
    // them was taken over.
    backend.On("GET", "/auth/token", FakeReply::Ok(Json{{"token", "fresh"}, {"refreshToken", "r2"}}));
    api->GetToken();
    // GetToken takes no callback, so the test watches the client's own token change.
    ASSERT_TRUE(Await([&] { return api->authToken == "fresh"; }));
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Token));
    EXPECT_EQ(backend.Last().Header("Authorization"), "Bearer ref") << "the refresh token is the bearer";
    auto session = API::TokenFiles::ReadToken();
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->token, "fresh");
    EXPECT_EQ(session->refreshToken, "ref") << "only the access token is replaced";
    EXPECT_TRUE(session->isLoggedIn);
}

TEST_F(EndpointDetails, RefusedTokenRefreshAlertsAndKeepsTheSession) {
    backend.On("GET", "/auth/token", FakeReply::Status(403, "expired"));
    api->GetToken();
    // With no callback to wait for, the alert is the sign that the refusal was handled.
    ASSERT_TRUE(Await([&] { return !alerts.empty(); }));
    EXPECT_EQ(API::TokenFiles::ReadToken()->token, "tok");
    // Nothing has filled this field, since SignIn writes only the stored session; a value here
    // would have come from the refused reply.
    EXPECT_TRUE(api->authToken.empty());
}

TEST_F(EndpointDetails, LoginBodiesAreTheRecordsTheScreensFill) {
    backend.On("POST", "/auth/login", FakeReply::Ok(Json{{"token", "t"}}));
    API::GuestLoginModel guest;
    guest.guestId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    API::SocialLoginModel social;
    social.socialNetworkId = "fb1";
    social.oAuthProvider = API::APIHandler::FB_SOCIAL_PROVIDER_NAME;
    social.at = "access";
    // The bodies are compared as exact text, so member names and order count too. Fields left
    // unset in the social record are sent as empty strings, not left out.
    const std::pair<API::LoginBody, const char*> cases[] = {
        {guest, R"({"loginType":"guest","guestId":"0f8fad5b-d9cb-469f-a165-70867728950e"})"},
        {social, R"({"loginType":"byUserId","socialNetworkId":"fb1","oAuthProvider":"Facebook","guestId":"",)"
                 R"("username":"","firstName":"","lastName":"","at":"access"})"},
    };
    for (const auto& [body, text] : cases) {
        bool done = false;
        // The login type passed is None for both records, so the loginType in the expected text
        // has to come from the body itself.
        api->UserLogin(API::ELoginType::None, body, [&](bool, const API::TokenModel&) { done = true; });
        ASSERT_TRUE(Await([&] { return done; }));
        EXPECT_EQ(backend.Last().body, text);
        EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Login));
    }
}

// A login whose token could never be sent fails with the reply's words, and no
// writer stores it: such a session would lock the app out at every start.
TEST_F(EndpointDetails, LoginWithATokenThatCannotBeSentFails) {
    API::GuestLoginModel guest;
    guest.guestId = "g1";
    // This is the session SetUp wrote, kept to show after each round that nothing replaced it.
    const std::optional<API::TokenModel> before = API::TokenFiles::ReadToken();
    // The tokens cover an empty one, a line break, a blank, a tab and the control character 0x7F.
    for (const char* token : {"", "a\nb", "a b", "tab\tx", "del\x7f"}) {
        // PrintToString escapes control characters, so a failure shows which token was in play.
        SCOPED_TRACE(::testing::PrintToString(std::string(token)));
        FakeReply reply = FakeReply::Ok(Json{{"token", token}, {"refreshToken", "R"}});
        reply.message = "Welcome";
        backend.On("POST", "/auth/login", reply);
        // Alerts pile up across rounds; without this the count of one below would fail from the
        // second token on.
        alerts.clear();
        std::optional<bool> ok;
        api->UserLogin(API::ELoginType::Guest, guest, [&](bool done, const API::TokenModel&) { ok = done; });
        ASSERT_TRUE(Await([&] { return ok.has_value(); }));
        EXPECT_FALSE(*ok);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].description, "Welcome");
        API::TokenModel session;
        session.token = token;
        // The three writers are also called directly, because each has to refuse the token on its
        // own, whatever UserLogin did before.
        EXPECT_FALSE(API::TokenFiles::StoreGuestStart(session, "g1"));
        EXPECT_FALSE(API::TokenFiles::StoreEmailLogin(session, "a@b.c"));
        EXPECT_FALSE(API::TokenFiles::StoreSocialLogin(session, "", ESocialNetworkType::Facebook));
        const std::optional<API::TokenModel> after = API::TokenFiles::ReadToken();
        EXPECT_EQ(after.has_value(), before.has_value());
        if (after && before) {
            EXPECT_EQ(after->token, before->token) << "the session there was stays";
        }
    }
}

TEST(FilterBodyBuilders, FullFormTakesTheArgumentsAndDerivesTheLockFlag) {
    struct Case {
        std::vector<std::string> lockType;
        bool isLN;
    };
    // The lock flag is derived, not passed: an empty lock list gives is_L_N true, while {"bid",
    // "trade"} gives false.
    for (const Case& c : {Case{{}, true}, Case{{"bid", "trade"}, false}}) {
        FilterBody body = API::APIHandler::GetFilterBody({"7", "9"}, "c1", {"g1"}, {"forward"}, 12, 2, 2, c.lockType,
                                                         true, 1);
        const FilterBodyAttributes& a = body.attributes;
        EXPECT_EQ(a.teams, (std::vector<std::string>{"7", "9"}));
        EXPECT_EQ(a.collections, "c1");
        EXPECT_EQ(a.groups, (std::vector<std::string>{"g1"}));
        EXPECT_EQ(a.positions, (std::vector<std::string>{"forward"}));
        EXPECT_EQ(a.level, 12);
        EXPECT_EQ(a.sortBy, 2);
        EXPECT_EQ(a.sortOrder, 2);
        EXPECT_EQ(a.lock_type, c.lockType);
        EXPECT_TRUE(a.is_featured);
        EXPECT_EQ(a.filter_card_type, 1);
        EXPECT_EQ(a.is_L_N, c.isLN);
        // This form takes no keyword argument, so the keyword keeps its empty default.
        EXPECT_EQ(a.keyword, "");
    }
}

TEST(FilterBodyBuilders, ShortFormSetsOnlyItsThreeValues) {
    FilterBody body = API::APIHandler::GetFilterBody(8, true, 2);
    // 8, true and 2 land in level, is_featured and filter_card_type; the rest are defaults. The
    // empty lock_type goes with is_L_N true, as in the full form.
    EXPECT_EQ(platform::ToJson(body),
              R"({"attributes":{"level":8,"keyword":"","teams":[],"collections":"","groups":[],"positions":[],)"
              R"("sortBy":0,"sortOrder":1,"filter_card_type":2,"is_featured":true,"is_L_N":true,"lock_type":[],)"
              R"("src_typ":"","from_trade":false}})");
}

}  // namespace
