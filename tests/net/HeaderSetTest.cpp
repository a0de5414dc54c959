/*
 * Pins down the headers that APIHandler puts on a request. Some tests call GetHeaders directly,
 * mostly with a fixed nonce, and compare names, values and order; others send real calls and
 * inspect what the fake backend received. SetUp fixes the inputs the headers are built from:
 * signing key, app ID, device info, the two languages and the stored session. A test that varies
 * one of them overrides it afterwards, and the next GetHeaders or Call picks the change up.
 */
#include <string>
#include <vector>

#include "NetFixture.h"
#include "platform/Device.h"

namespace {

using API::HeaderMap;

// A 36-character UUID followed directly by ten digits of seconds. Passing it in keeps the
// signatures constant, where a generated nonce would change them on each call.
constexpr const char* kNonce = "0f8fad5b-d9cb-469f-a165-70867728950e1700000000";

class HeaderSetTest : public NetFixture {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it resets the shell hooks, which would wipe the
        // languages set below, and it creates the client.
        NetFixture::SetUp();
        Config()->signingKey = "key";
        Config()->appId = "app-7";
        platform::Device::Info().appVersion = "2.4.1";
        platform::Device::Info().operatingSystem = "Android OS 13 / API-33 (TQ3A.230805.001/10316531)";
        auto& hooks = API::ShellHooks::Current();
        // The launch language and the one chosen since differ, so a swap of the two headers shows.
        hooks.region = [] { return std::string("Italian"); };
        hooks.selectedLanguage = [] { return std::string("German"); };
        // Writes the session file that the Authorization header is filled from. The two tokens
        // differ, so a set that sends the wrong one is noticed.
        SignIn("tok", "ref");
    }
};

struct HeaderCase {
    EHeaderType type;
    HeaderMap expected;
};

// HeaderMap keeps its entries in order and the comparison covers the whole list, so an extra,
// missing or moved header fails. Generic and Login sign the same body with the same nonce but
// expect different signatures. Basic and None carry neither a signature nor a nonce.
TEST_F(HeaderSetTest, EachSetHasItsHeadersInOrderWithTheExactSignature) {
    const std::string body = "{\"a\":1}";
    const HeaderCase cases[] = {
        {EHeaderType::Generic,
         {{"Authorization", "Bearer tok"}, {"appversion", "2.4.1"}, {"osversion", "Android OS 13 / API-33 "},
          {"ostype", "Android"}, {"signature", "be9e1207ef89c5a6f6f9e397e4a3c3d0"}, {"nonce", kNonce},
          {"cnty_code", "Italian"}, {"appid", "app-7"}, {"Accept-Language", "German"}}},
        {EHeaderType::Login,
         {{"X-Requested-With", "XMLHttpRequest"}, {"appversion", "2.4.1"}, {"osversion", "Android OS 13 / API-33 "},
          {"ostype", "Android"}, {"signature", "c00f73b39c1319f2c0b1d5327424429c"}, {"nonce", kNonce},
          {"cnty_code", "Italian"}, {"appid", "app-7"}, {"Accept-Language", "German"}}},
        {EHeaderType::Basic,
         {{"appversion", "2.4.1"}, {"osversion", "Android OS 13 / API-33 "}, {"ostype", "Android"},
          {"cnty_code", "Italian"}, {"appid", "app-7"}, {"Accept-Language", "German"}}},
        {EHeaderType::None, {{"cnty_code", "Italian"}, {"appid", "app-7"}, {"Accept-Language", "German"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(api->GetHeaders(c.type, body, kNonce), c.expected);
    }
}

TEST_F(HeaderSetTest, TokenSetCarriesTheRefreshTokenAndSignsTheEmptyBody) {
    // This set sends the refresh token "ref" as its bearer, where the Generic set sends "tok", and
    // it combines Authorization with X-Requested-With.
    HeaderMap headers = api->GetHeaders(EHeaderType::Token, "", kNonce);
    HeaderMap expected = {{"X-Requested-With", "XMLHttpRequest"}, {"Authorization", "Bearer ref"},
                          {"appversion", "2.4.1"}, {"osversion", "Android OS 13 / API-33 "}, {"ostype", "Android"},
                          {"signature", "4877c25c42e349dbc7a83089c9b2b600"}, {"nonce", kNonce},
                          {"cnty_code", "Italian"}, {"appid", "app-7"}, {"Accept-Language", "German"}};
    EXPECT_EQ(headers, expected);
}

TEST_F(HeaderSetTest, OsVersionIsCutAtTheFirstBracket) {
    // The blank before the bracket stays, a name without a bracket is kept whole, and one that
    // starts with a bracket leaves an empty value, not a missing header.
    const std::pair<std::string, std::string> cases[] = {
        {"Android OS 13 / API-33 (TQ3A/1)", "Android OS 13 / API-33 "},
        {"Android OS 9(a)(b)", "Android OS 9"},
        {"Linux 6.1", "Linux 6.1"},
        {"(only)", ""},
    };
    for (const auto& [os, expected] : cases) {
        platform::Device::Info().operatingSystem = os;
        HeaderMap headers = api->GetHeaders(EHeaderType::Basic, "", kNonce);
        // Position 1 is osversion in the Basic set only. The Generic, Login and Token sets put one
        // or two more headers in front of it.
        EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"osversion", expected})) << os;
    }
}

TEST_F(HeaderSetTest, NonceIsAUuidFollowedByTheLocalTime) {
    std::string a = API::APIHandler::GetNonce();
    std::string b = API::APIHandler::GetNonce();
    EXPECT_TRUE(test::FakeBackend::IsNonce(a)) << a;
    EXPECT_EQ(a.size(), 46u) << a;  // ten digits of seconds until 2286
    // Compares the UUID parts alone, since both nonces may carry the same second.
    EXPECT_NE(a.substr(0, 36), b.substr(0, 36));
    // Without a nonce argument GetHeaders makes its own, found at position 5 of the Generic set.
    HeaderMap headers = api->GetHeaders(EHeaderType::Generic, "");
    EXPECT_TRUE(test::FakeBackend::IsNonce(headers[5].second));
}

TEST_F(HeaderSetTest, EveryRequestSignsWithANewNonce) {
    HeaderMap first = api->GetHeaders(EHeaderType::Generic, "x");
    HeaderMap second = api->GetHeaders(EHeaderType::Generic, "x");
    EXPECT_NE(first[5].second, second[5].second);
    // Body, key and token are the same in both calls, so the signature at position 4 can differ
    // only through the nonce.
    EXPECT_NE(first[4].second, second[4].second);
}

TEST_F(HeaderSetTest, TheTokenIsReadAnewForEveryRequest) {
    EXPECT_EQ(api->GetHeaders(EHeaderType::Generic, "", kNonce)[0].second, "Bearer tok");
    SignIn("other", "ref");
    EXPECT_EQ(api->GetHeaders(EHeaderType::Generic, "", kNonce)[0].second, "Bearer other");
    ASSERT_TRUE(API::TokenFiles::DeleteToken());
    // With no session stored the header is still sent, with nothing after "Bearer ".
    EXPECT_EQ(api->GetHeaders(EHeaderType::Generic, "", kNonce)[0].second, "Bearer ");
}

TEST_F(HeaderSetTest, SentHeadersPassTheBackendsChecks) {
    backend.On("POST", "/v3/thing", test::FakeReply::Ok());
    const std::pair<EHeaderType, API::RequestMethod> cases[] = {
        {EHeaderType::Generic, API::RequestMethod::Post}, {EHeaderType::Login, API::RequestMethod::Post},
        {EHeaderType::Basic, API::RequestMethod::Post},   {EHeaderType::Token, API::RequestMethod::Post},
        {EHeaderType::None, API::RequestMethod::Post},
    };
    for (const auto& [type, method] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        API::EndpointRow row{.name = "Thing", .method = method, .headers = type};
        bool done = false;
        // The callback writes to done, which belongs to this pass of the loop, so the wait has to
        // come before the pass ends.
        api->Call<BaseResponse>(row, backend.Url("/v3/thing"), "{\"k\":\"v\"}",
                                [&](API::ReplyOutcome, const BaseResponse&) { done = true; });
        ASSERT_TRUE(Await([&] { return done; }));
        auto request = backend.Last();
        EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(request, type));
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_EQ(request.body, "{\"k\":\"v\"}");
    }
}

TEST_F(HeaderSetTest, SigningKeyAndAppIdComeFromTheConfiguration) {
    Config()->signingKey = "another-key";
    Config()->appId = "another-app";
    backend.On("GET", "/g", test::FakeReply::Ok());
    bool done = false;
    // A row that gives only a name goes out as a GET with the Generic headers, as the route above
    // and the check below show.
    api->Call<BaseResponse>({.name = "G"}, backend.Url("/g"), "",
                            [&](API::ReplyOutcome, const BaseResponse&) { done = true; });
    ASSERT_TRUE(Await([&] { return done; }));
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Generic, "another-key", "another-app"));
    // The counter-check: with the old key the same request has to fail, which shows that the
    // backend's check depends on the key.
    EXPECT_FALSE(test::FakeBackend::CheckHeaderSet(backend.Last(), EHeaderType::Generic, "key", "another-app"));
}

TEST_F(HeaderSetTest, GetAppendsTheQueryAsItStandsAndSendsNoBody) {
    backend.On("GET", "/list", test::FakeReply::Ok());
    // The caller supplies the question mark as well. The query is appended without escaping, so
    // "&" and "=" arrive unchanged.
    const std::pair<std::string, std::string> cases[] = {{"", "/list"}, {"?page=2&size=10", "/list?page=2&size=10"}};
    for (const auto& [query, target] : cases) {
        bool done = false;
        api->Call<BaseResponse>({.name = "List"}, backend.Url("/list"), "",
                                [&](API::ReplyOutcome, const BaseResponse&) { done = true; }, query);
        ASSERT_TRUE(Await([&] { return done; }));
        auto request = backend.Last();
        EXPECT_EQ(request.target, target);
        EXPECT_FALSE(request.HasHeader("Content-Type"));
        EXPECT_TRUE(request.body.empty());
    }
}

TEST_F(HeaderSetTest, RequestWithoutHeadersCarriesNoneOfTheBackendsHeaders) {
    backend.On("GET", "/teams", test::FakeReply::Ok());
    bool done = false;
    // An absent header type differs from EHeaderType::None, which still sends cnty_code, appid and
    // Accept-Language.
    api->Call<BaseResponse>({.name = "Teams", .headers = std::nullopt}, backend.Url("/teams"), "",
                            [&](API::ReplyOutcome, const BaseResponse&) { done = true; });
    ASSERT_TRUE(Await([&] { return done; }));
    EXPECT_TRUE(backend.Last().BackendHeaderNames().empty());
}

}  // namespace
