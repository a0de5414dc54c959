/*
 * Runs requests through a live backend server and checks which ones get past its header,
 * signature, token and nonce checks, and what a refusal looks like to the client. A test fills in
 * a Request, Send signs it unless a signature was set by hand, and the answer comes back as a Sent
 * holding both the HTTP status and the status in the JSON body. Further tests call the header
 * classifier, the nonce store and the nonce time check directly. Tests on the fixture share its
 * server_ and its clock now_, so moving now_ ages the nonces already made.
 */
#include "BackendFixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "platform/crypto/Md5.h"
#include "platform/crypto/Uuid.h"
#include "tools/backend/RequestGuard.h"

namespace backendtest {
namespace {

using platform::Json;

class RequestChecksTest : public BackendFixture {};

TEST_F(RequestChecksTest, ASignedRequestWithAnIssuedTokenPasses) {
    Sent sent = Get("/users/v2/user", kDemoToken);
    EXPECT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(sent.json["data"]["user_id"], kDemoUserId);
}

// Each refusal comes back as a JSON envelope whose status the client alerts
// on; 401 is the one that logs the user out.
struct RefusalCase {
    const char* name;
    // Checked twice, once as the status in the JSON body and once as the HTTP status, since a
    // refusal has to carry the same number in both.
    int expected;
    // Applied to a request that would otherwise pass, so the field it touches is the sole reason
    // for the refusal.
    std::function<void(BackendFixture::Request&)> change;
};

TEST_F(RequestChecksTest, RefusalsCarryTheStatusTheClientHandles) {
    // The status tells the kinds of refusal apart. The wrong signature has the 32 characters of an
    // MD5 in hex, so it fails on its value with 403. Tokens that match no session give 401. A
    // malformed nonce, a foreign app id or the wrong header set gives 400, which must not be 401
    // or the client would log the user out over it.
    const RefusalCase cases[] = {
            {"wrong signature", 403, [](Request& r) { r.signature = std::string(32, 'a'); }},
            {"unknown token", 401, [](Request& r) { r.token = "not-a-token"; }},
            {"empty token", 401, [](Request& r) { r.token = ""; }},
            {"nonce without time", 400, [](Request& r) { r.nonce = "0b7c6d2e-4f1a-4c3b-9e8d-7a6b5c4d3e2f"; }},
            {"upper-case nonce", 400,
             [](Request& r) { r.nonce = "0B7C6D2E-4F1A-4C3B-9E8D-7A6B5C4D3E2F1798200000"; }},
            {"other app id", 400, [](Request& r) { r.appId = "someone-else"; }},
            {"Basic set on a Generic endpoint", 400, [](Request& r) { r.set = Set::Basic; }},
            {"Login set on a Generic endpoint", 400, [](Request& r) { r.set = Set::Login; }},
            {"no headers on a Generic endpoint", 400, [](Request& r) { r.set = Set::Headerless; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no change made by one case leaks into the next.
        Request r;
        r.path = "/users/v2/user";
        r.token = kDemoToken;
        c.change(r);
        Sent sent = Send(r);
        EXPECT_EQ(sent.Status(), c.expected) << sent.body;
        EXPECT_EQ(sent.httpStatus, c.expected);
        EXPECT_TRUE(sent.json["message"].is_string() && !sent.json["message"].get<std::string>().empty());
        // A refusal must not carry even an empty data member beside its message.
        EXPECT_FALSE(sent.json.contains("data"));
    }
}

TEST_F(RequestChecksTest, ANonceIsAcceptedOnce) {
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    // A nonce set by hand stays in the Request, so the second Send repeats it instead of making a
    // new one.
    r.nonce = NewNonce();
    EXPECT_EQ(Send(r).Status(), 200);
    // This request equals the first in every field, signature included, so only the memory of used
    // nonces can tell them apart.
    Sent again = Send(r);
    EXPECT_EQ(again.Status(), 403) << again.body;
    // With another nonce the same token works again: the refusal sticks to the nonce and leaves
    // the session alone.
    r.nonce = NewNonce();
    EXPECT_EQ(Send(r).Status(), 200);
}

TEST_F(RequestChecksTest, ARefusedSignatureDoesNotUseUpItsNonce) {
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    r.nonce = NewNonce();
    // Right in length but wrong in value, so the request fails at the signature comparison.
    r.signature = std::string(32, '0');
    EXPECT_EQ(Send(r).Status(), 403);
    // Without a signature of its own the request is signed by Send again, over the same nonce. The
    // 200 shows that a nonce is recorded only after the signature has matched; recorded earlier, a
    // badly signed request could use up a nonce that the real client is about to send.
    r.signature.reset();
    EXPECT_EQ(Send(r).Status(), 200);
}

// A login carries no bearer: only its signature and its nonce guard it, and a
// refused login hands out no session.
TEST_F(RequestChecksTest, ALoginWithAWrongSignatureOrAReusedNonceIsRefused) {
    Request r;
    r.method = "POST";
    r.path = "/auth/login";
    r.set = Set::Login;
    r.body = R"({"loginType":"guest","guestId":"7e57c11e-0000-4000-8000-0000000000a2"})";
    // One nonce serves all three sends below: the forged one must leave it unused, the first good
    // one uses it up, and the repeat is refused for it.
    r.nonce = NewNonce();
    r.signature = std::string(32, 'a');
    Sent forged = Send(r);
    EXPECT_EQ(forged.Status(), 403) << forged.body;
    EXPECT_FALSE(forged.json.contains("data"));

    r.signature.reset();
    Sent first = Send(r);
    ASSERT_EQ(first.Status(), 200) << first.body;
    EXPECT_TRUE(first.json["data"]["token"].is_string());

    // Nothing was changed since the accepted login, so a second session would be handed out here
    // if the nonce were not checked for logins too.
    Sent replayed = Send(r);
    EXPECT_EQ(replayed.Status(), 403) << replayed.body;
    EXPECT_FALSE(replayed.json.contains("data"));
}

TEST_F(RequestChecksTest, TheSignatureCoversTheBody) {
    Request r;
    r.method = "POST";
    r.path = "/purchase/user/rewards";
    r.token = kDemoToken;
    r.body = R"({"attributes":{"timeZone":"00:00:00"}})";
    // Chosen here rather than by Send, because the signature below has to hash the very nonce that
    // is sent.
    std::string nonce = NewNonce();
    r.nonce = nonce;
    // Signed over another body than the one sent.
    r.signature = platform::Md5::Hex(std::string("Bearer ") + kDemoToken + signingKey_ + nonce + "{}");
    EXPECT_EQ(Send(r).Status(), 403);
}

TEST_F(RequestChecksTest, AFormIsSignedOverTheCompactObjectOfItsFieldsInOrder) {
    Request r;
    r.method = "PUT";
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    // The field's value is itself JSON text, so its quotes are escaped once more when it becomes a
    // string in the signed object. The name adds a non-ASCII letter and escaped quotes, which
    // client and server must write out identically or the two hashes differ.
    r.form = {{"attributes", R"({"source":"Email","first_name":"Zoë \"Z\""})"}};
    Sent sent = Send(r);
    EXPECT_EQ(sent.Status(), 200) << sent.body;
    // Reading the record back shows that the value was also decoded properly, and not merely
    // hashed alike on both sides.
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).json["data"]["first_name"], "Zoë \"Z\"");

    // The same form signed over its raw multipart body is refused.
    r.form = {{"a", "1"}, {"b", "x"}};
    std::string nonce = NewNonce();
    r.nonce = nonce;
    // The form sends a before b, while the object hashed here has b before a. Fields and values
    // are the same, so the order alone makes the signature wrong.
    r.signature = platform::Md5::Hex(std::string("Bearer ") + kDemoToken + signingKey_ + nonce + R"({"b":"x","a":"1"})");
    EXPECT_EQ(Send(r).Status(), 403);
}

TEST_F(RequestChecksTest, TheLogNamesTheHeaderSetOfEachRequest) {
    // Drops whatever was logged earlier, so that index 0 below is the first request of this test.
    server_->ClearLog();
    Get("/teams/mobile/teams", "", Set::Headerless);
    Get("/banners?type=login", "", Set::Basic);
    Get("/users/v2/user", kDemoToken);
    Get("/users/v2/user", "wrong");
    auto log = server_->Log();
    // Has to stop the test on failure, because the lines below index into the log.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].headerSet, backend::HeaderSet::Headerless);
    EXPECT_EQ(log[0].target, "/teams/mobile/teams");
    EXPECT_EQ(log[1].headerSet, backend::HeaderSet::Basic);
    EXPECT_EQ(log[2].headerSet, backend::HeaderSet::Generic);
    EXPECT_TRUE(log[2].refusal.empty());
    // A refused request is logged too, with its status and a reason; an accepted one, like entry
    // 2, leaves the reason empty.
    EXPECT_EQ(log[3].status, 401);
    EXPECT_FALSE(log[3].refusal.empty());
}

TEST_F(RequestChecksTest, UnknownPathsAndUnparsableTargetsGetAJsonRefusal) {
    // Token and header set are good here, so the 404 can only come from the path.
    Sent missing = Get("/nothing/here", kDemoToken);
    EXPECT_EQ(missing.httpStatus, 404);
    EXPECT_EQ(missing.Status(), 404);
    // cpp-httplib takes a second "?" in the target for a bad request line; an
    // address configured with its own "?type=" therefore cannot be served.
    server_->ClearLog();
    Sent doubled = Get("/banners?type=?type=login", "", Set::Basic);
    EXPECT_EQ(doubled.Status(), 400);
    // The bad target is refused before any route could see it, yet it still leaves exactly one log
    // entry with a reason.
    ASSERT_EQ(server_->Log().size(), 1u);
    EXPECT_FALSE(server_->Log()[0].refusal.empty());
}

TEST_F(RequestChecksTest, HeaderSetsAreToldApartExactly) {
    struct Case {
        std::vector<const char*> names;
        backend::HeaderSet expected;
    };
    // Generic and Login both have nine names and differ in one: Authorization against
    // X-Requested-With. Token has both, which makes ten. A count or a single header is therefore
    // not enough to tell the sets apart, and a partial mix such as appversion with nonce is
    // Unknown rather than the nearest set.
    const Case cases[] = {
            {{}, backend::HeaderSet::Headerless},
            {{"cnty_code", "appid", "Accept-Language"}, backend::HeaderSet::None},
            {{"appversion", "osversion", "ostype", "cnty_code", "appid", "Accept-Language"}, backend::HeaderSet::Basic},
            {{"Authorization", "appversion", "osversion", "ostype", "signature", "nonce", "cnty_code", "appid",
              "Accept-Language"},
             backend::HeaderSet::Generic},
            {{"X-Requested-With", "appversion", "osversion", "ostype", "signature", "nonce", "cnty_code", "appid",
              "Accept-Language"},
             backend::HeaderSet::Login},
            {{"X-Requested-With", "Authorization", "appversion", "osversion", "ostype", "signature", "nonce",
              "cnty_code", "appid", "Accept-Language"},
             backend::HeaderSet::Token},
            {{"appversion", "nonce"}, backend::HeaderSet::Unknown},
    };
    for (const auto& c : cases) {
        // Host and User-Agent are present in every case and must not count; otherwise the first
        // case, which adds no names, could not be Headerless.
        httplib::Headers headers{{"Host", "127.0.0.1"}, {"User-Agent", "x"}};
        // The value is the same for every header, so the names alone decide the result.
        for (const char* name : c.names) headers.emplace(name, "v");
        EXPECT_EQ(backend::RequestGuard::Classify(headers), c.expected) << c.names.size();
    }
}

TEST(MemoryNonceStoreTest, RemembersANonceForTheWindowThenForgetsIt) {
    backend::MemoryNonceStore nonces;
    constexpr int64_t kNow = 1000000;
    constexpr int64_t kWindow = backend::NonceStore::kWindow;
    using Seen = backend::NonceStore::Seen;
    // The arguments are the nonce, the second it is stamped with, and the server's clock.
    // Forgetting goes by the stamp and not by when the nonce was first seen, which is what b
    // shows.
    EXPECT_EQ(nonces.Remember("a", kNow, kNow), Seen::New);
    // Stamped a whole window ahead of the clock, so it has to be remembered for longer than a.
    EXPECT_EQ(nonces.Remember("b", kNow + kWindow, kNow), Seen::New);
    EXPECT_EQ(nonces.Remember("a", kNow, kNow + kWindow), Seen::Before) << "still within the window";
    // The clock is now one second past the window for a, whose stamp is 1000000, while b's stamp
    // lies only one second back. Remembering c drops a and keeps b, which leaves two entries.
    EXPECT_EQ(nonces.Remember("c", kNow + kWindow + 1, kNow + kWindow + 1), Seen::New);
    EXPECT_EQ(nonces.size(), 2u) << "a is older than the window and forgotten";
    EXPECT_EQ(nonces.Remember("b", kNow + kWindow, kNow + kWindow + 1), Seen::Before);
}

// A nonce's digits are the Unix seconds it was made at; the server takes those
// within ten minutes of its clock, either way, once each.
TEST_F(RequestChecksTest, ANonceIsTakenWithinTenMinutesOfTheServersClock) {
    struct Case {
        const char* name;
        // Text rather than a number, so that a value no 64-bit integer can hold can be sent as
        // well.
        std::string digits;
        int expected;
    };
    // Both ends of the window belong to it: 600 seconds off passes and 601 is refused. These
    // nonces are well formed, so a bad time gives 403 and not the 400 of a malformed one. Nineteen
    // nines exceed 9223372036854775807, the largest signed 64-bit value, and must be refused
    // instead of wrapping round to some other time.
    const Case cases[] = {
            {"now", std::to_string(kStart), 200},
            {"ten minutes old", std::to_string(kStart - 600), 200},
            {"ten minutes ahead", std::to_string(kStart + 600), 200},
            {"just over ten minutes old", std::to_string(kStart - 601), 403},
            {"just over ten minutes ahead", std::to_string(kStart + 601), 403},
            {"a day old", std::to_string(kStart - 86400), 403},
            {"zero", "0", 403},
            {"past the 64-bit range", std::string(19, '9'), 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request r;
        r.path = "/users/v2/user";
        r.token = kDemoToken;
        // A new UUID for each case keeps the nonces distinct, so no case can be refused as a
        // replay of another.
        r.nonce = platform::Uuid::NewV4() + c.digits;
        Sent sent = Send(r);
        EXPECT_EQ(sent.Status(), c.expected) << sent.body;
        EXPECT_EQ(sent.httpStatus, c.expected);
        if (c.expected != 200) {
            EXPECT_FALSE(sent.json.contains("data"));
            EXPECT_FALSE(sent.json.value("message", "").empty());
        }
    }
}

TEST_F(RequestChecksTest, AReplayIsRefusedForAsLongAsItsNonceIsFresh) {
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    r.nonce = NewNonce();
    ASSERT_EQ(Send(r).Status(), 200);
    // The nonce is 599 seconds old and still inside the window, so its time would pass; the
    // refusal has to come from the store.
    now_ += 599;
    EXPECT_EQ(Send(r).Status(), 403) << "remembered";
    // At 601 seconds the time check alone refuses it, so the store may forget it by then. Between
    // them the two checks leave no second in which the replay would pass.
    now_ += 2;
    EXPECT_EQ(Send(r).Status(), 403) << "stale";
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).Status(), 200) << "a fresh nonce at the new time";
}

TEST_F(RequestChecksTest, UsedNoncesAreKeptInTheStoreTheServerIsGiven) {
    // Counts the calls and hands each one on to a real store, so the server behaves as usual while
    // the test can look inside.
    struct CountingStore : backend::NonceStore {
        backend::MemoryNonceStore inner;
        int calls = 0;
        Seen Remember(const std::string& nonce, int64_t seconds, int64_t now) override {
            ++calls;
            return inner.Remember(nonce, seconds, now);
        }
    };
    auto store = std::make_shared<CountingStore>();
    server_->SetNonceStore(store);
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    r.nonce = NewNonce();
    EXPECT_EQ(Send(r).Status(), 200);
    // One request makes one call: looking the nonce up and recording it are a single step, which
    // leaves no gap between them for a second copy of the request.
    EXPECT_EQ(store->calls, 1);
    EXPECT_EQ(store->inner.size(), 1u);

    // A nonce the store already holds (for instance from before a restart) is a replay.
    std::string used = NewNonce();
    // Goes straight to the inner store, past the counter and the server, so the server has never
    // seen this nonce itself.
    store->inner.Remember(used, kStart, kStart);
    r.nonce = used;
    EXPECT_EQ(Send(r).Status(), 403);
}

// The app stamps its nonces with its local time stamp, which differs from Unix
// time by the change of the zone's UTC offset since 1970.
TEST(FreshNonceTimeTest, TakesTheAppsLocalStampInZonesWithSummerTime) {
    struct Case {
        const char* zone;
        int64_t offset;  // nonce seconds minus the server's clock
        std::optional<int64_t> expected;  // minus the server's clock
    };
    // Passed in as the server's clock, so the result does not depend on the day the test runs. It
    // must lie in summer, when the second zone is an hour ahead of its January 1970 offset.
    constexpr int64_t kSummer = 1782000000;  // June 2026
    // In the summer-time zone a stamp may be 3600 seconds ahead, and that hour is taken off again:
    // 4200 comes back as 600. 1800 is too far from both 0 and 3600, and -3600 shifts the wrong
    // way, so both give nothing. In UTC the offset never changed, so 3600 is simply stale.
    const Case cases[] = {
            {"UTC0", 0, 0},
            {"UTC0", -600, -600},
            {"UTC0", 3600, std::nullopt},
            {"EST5EDT,M3.2.0,M11.1.0", 0, 0},
            {"EST5EDT,M3.2.0,M11.1.0", 3600, 0},
            {"EST5EDT,M3.2.0,M11.1.0", 3600 + 600, 600},
            {"EST5EDT,M3.2.0,M11.1.0", 1800, std::nullopt},
            {"EST5EDT,M3.2.0,M11.1.0", -3600, std::nullopt},
    };
    const char* saved = std::getenv("TZ");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    std::string previous = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.offset));
        setenv("TZ", c.zone, 1);
        // Makes the C library read TZ again; without it the zone of the previous case could stay
        // in force.
        tzset();
        auto seconds = backend::RequestGuard::FreshNonceTime(
                "0b7c6d2e-4f1a-4c3b-9e8d-7a6b5c4d3e2f" + std::to_string(kSummer + c.offset), kSummer);
        ASSERT_EQ(seconds.has_value(), c.expected.has_value());
        if (seconds) {
            EXPECT_EQ(*seconds - kSummer, *c.expected);
        }
    }
    // A variable that was not set is removed again rather than set to an empty string, which the C
    // library treats differently from no TZ at all.
    if (saved) setenv("TZ", previous.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// Open endpoints answer whatever the headers; each signed family takes only its
// own set and refuses others with a message.
TEST_F(RequestChecksTest, OpenEndpointsTakeAnyHeadersAndSignedOnesOnlyTheirOwnSet) {
    const Set kAll[] = {Set::Token, Set::Login, Set::Generic, Set::Basic, Set::None, Set::Headerless};
    struct Route {
        const char* method;
        const char* path;
        const char* body;
        std::optional<Set> own;  // none: open
    };
    const Route routes[] = {
            {"GET", "/teams/mobile/teams", "", std::nullopt},
            {"GET", "/images/cards/c1.png", "", std::nullopt},
            {"GET", "/users/v2/user", "", Set::Generic},
            {"POST", "/auth/login", R"({"loginType":"guest","guestId":"7e57c11e-0000-4000-8000-0000000000c3"})",
             Set::Login},
            {"GET", "/banners?type=login", "", Set::Basic},
    };
    // Five routes with six sets make 30 requests: 12 on the open routes and 3 with the matching
    // set succeed, and the other 15 are refused.
    for (const auto& route : routes) {
        for (Set set : kAll) {
            SCOPED_TRACE(std::string(route.method) + " " + route.path + " with set " +
                         std::to_string(static_cast<int>(set)));
            Request r;
            r.method = route.method;
            r.path = route.path;
            r.body = route.body;
            r.set = set;
            r.token = kDemoToken;
            Sent sent = Send(r);
            if (!route.own || *route.own == set) {
                EXPECT_EQ(sent.httpStatus, 200) << sent.body;
                continue;
            }
            // The token is valid throughout, and a wrong set must answer 400 and not 401, which
            // would log the user out.
            EXPECT_EQ(sent.httpStatus, 400) << sent.body;
            EXPECT_EQ(sent.Status(), 400);
            EXPECT_NE(sent.json.value("message", "").find("header set"), std::string::npos) << sent.body;
            EXPECT_TRUE(sent.json.contains("timestamp"));
            EXPECT_FALSE(sent.json.contains("data"));
        }
    }
}

// A route's own statuses beyond HTTP's final ones (the app's 111 "go home")
// travel in the body under HTTP 200.
TEST(ReplyStatusTest, OnlyFinalHttpStatusesBecomeTheHttpStatus) {
    backend::BackendServer::Options options;
    backend::BackendServer server(options);
    // The route answers with the status named in its path, so one handler covers the whole table.
    // The optional minus sign in the pattern lets the -1 case reach it.
    server.Add("GET", "/status/(-?[0-9]+)", backend::HeaderSet::Headerless, backend::Stamp::Text,
               [](backend::BackendCall& call) {
                   return backend::BackendReply::Json(call, std::stoi(call.Capture(1)), "as asked");
               });
    std::string error;
    // Port 0 lets the system pick a free port, which the client below gets from server.port().
    ASSERT_TRUE(server.Start(0, &error)) << error;
    struct Case {
        int status;
        int http;
    };
    // Statuses from 200 to 599 pass through as they are. 199 and 600 lie just outside and travel
    // under HTTP 200, as do 111, 0 and -1; the body still names the status asked for.
    const Case cases[] = {{111, 200}, {100, 200}, {199, 200}, {200, 200}, {401, 401},
                          {426, 426}, {599, 599}, {600, 200}, {0, 200},   {-1, 200}};
    httplib::Client client("127.0.0.1", server.port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto result = client.Get("/status/" + std::to_string(c.status));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.http);
        Json body;
        ASSERT_TRUE(platform::ParseJson(result->body, body));
        EXPECT_EQ(body["status"], c.status);
        EXPECT_EQ(body["message"], "as asked");
    }
    server.Stop();
}

// The log shows method, path, header set and status, and none of what a person
// typed or was given: query values, bodies, tokens, passwords, passcodes, e-mail
// addresses, nor the ids and words of a path no route took. Its file is the owner's only.
TEST_F(RequestChecksTest, TheLogLeavesOutQueryValuesBodiesAndSecrets) {
    std::string folder = (tempDir_ / "logged").string();
    // Must begin before the new server starts, so that every line it prints is caught.
    testing::internal::CaptureStdout();
    {
        backend::BackendServer::Options options;
        options.stateDir = folder;
        options.printLog = true;
        // The new server reads the fixture's clock as the old one did, so the nonces made for the
        // requests below count as fresh.
        options.clock = [this] { return now_.load(); };
        server_->Stop();
        server_ = std::make_unique<backend::BackendServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(0, &error)) << error;
    }
    const std::string email = "demo@qorv.app";
    Get("/auth/forgot-pwd?q=" + email, "", Set::Login);
    PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", email}, {"password", "demo1234"}}, "",
             Set::Login);
    Get("/users/v2/user", kDemoToken);
    // No route takes this path, so its ids are masked as well. Of its query values the harmless
    // vip stays readable while the password does not.
    Get("/contests/season/s1/reserve?vip=False&password=sesame42", kDemoToken);
    Get("/banners?type=login", "", Set::Basic);
    // The last part of the query has no equals sign. It cannot be masked as the value of a name,
    // so the whole part has to become a star.
    Get("/users/v2/user?token=" + std::string(kDemoToken) + "&demo%40qorv.app", kDemoToken);
    Get("/users/demo@qorv.app/passcode/sesame42", kDemoToken);
    // Stopped before the output and the file are read, so no request is still being logged at that
    // point.
    server_->Stop();
    std::string printed = testing::internal::GetCapturedStdout();
    auto file = platform::Files::ReadAll(folder + "/requests.log");
    ASSERT_TRUE(file);
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/requests.log").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Joins the text fields of each entry, so that the in-memory log can be searched for secrets
    // like the other two.
    std::string memory;
    for (const auto& e : server_->Log()) memory += e.method + " " + e.target + " " + e.refusal + "\n";

    const std::pair<const char*, const std::string*> sinks[] = {{"printed", &printed}, {"file", &*file},
                                                                {"Log()", &memory}};
    for (const auto& [name, text] : sinks) {
        SCOPED_TRACE(name);
        // The address is looked for in its percent-encoded form too, since a log that copied the
        // raw target would show it that way.
        for (const char* secret : {"demo@qorv.app", "demo%40qorv.app", "demo1234", "sesame42", kDemoToken, "byUserName"})
            EXPECT_EQ(text->find(secret), std::string::npos) << secret << " in\n" << *text;
        for (const char* shown : {"GET /auth/forgot-pwd?q=* [Login] 200", "POST /auth/login [Login] 200",
                                  "GET /users/v2/user [Generic] 200", "GET /banners?type=login [Basic] 200",
                                  "GET /users/v2/user?token=*&* [Generic] 200"}) {
            if (text == &memory) break;  // the in-memory log holds fields, not lines
            EXPECT_NE(text->find(shown), std::string::npos) << shown << " not in\n" << *text;
        }
        // Known words of the path stay and the id s1 becomes a star, so the line still tells which
        // request went astray.
        EXPECT_NE(text->find("/contests/season/*/reserve?vip=False&password=*"), std::string::npos) << *text;
        EXPECT_NE(text->find("/users/*/passcode/*"), std::string::npos) << *text;
    }
    auto log = server_->Log();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0].target, "/auth/forgot-pwd?q=*");
    EXPECT_EQ(log[0].headerSet, backend::HeaderSet::Login);
    EXPECT_EQ(log[3].status, 404);
}

}  // namespace
}  // namespace backendtest
