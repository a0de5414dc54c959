/*
 * Sends requests to a test backend and checks which ones it refuses, with what status, and what it
 * writes to its log. A test fills in a Request, passes it to Send or uses the shorter Get, and
 * reads the envelope from the Sent it gets back. A signature left unset is worked out by the
 * fixture, while one that is set goes out as it stands. A nonce set on a Request stays there, so
 * sending the same Request twice is a replay. The last two tests call the header classifier and
 * the nonce registry directly.
 */
#include "BackendFixture.h"

#include "platform/crypto/Md5.h"
#include "tools/backend/RequestGuard.h"

namespace backendtest {
namespace {

using platform::Json;

class RequestChecksTest : public BackendFixture {};

// The baseline for the refusals below: the same path and token pass when nothing is changed, so a
// refusal there comes from the one change its case makes.
TEST_F(RequestChecksTest, ASignedRequestWithAnIssuedTokenPasses) {
    Sent sent = Get("/users/v2/user", kDemoToken);
    EXPECT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(sent.json["data"]["user_id"], kDemoUserId);
}

// Each refusal comes back as a JSON envelope whose status the client alerts
// on; 401 is the one that logs the user out.
struct RefusalCase {
    const char* name;
    int expected;
    // Runs after the path and token are filled in, so it can override either of them on a request
    // that would otherwise pass.
    std::function<void(BackendFixture::Request&)> change;
};

TEST_F(RequestChecksTest, RefusalsCarryTheStatusTheClientHandles) {
    // The statuses fall into three groups: 403 for a signature that does not match, 401 for a
    // token that is empty or unknown, and 400 for a malformed nonce, a foreign app id or a header
    // set the endpoint does not take.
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
        Request r;
        r.path = "/users/v2/user";
        r.token = kDemoToken;
        c.change(r);
        Sent sent = Send(r);
        EXPECT_EQ(sent.Status(), c.expected) << sent.body;
        // The HTTP status has to agree with the one in the envelope.
        EXPECT_EQ(sent.httpStatus, c.expected);
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        EXPECT_TRUE(sent.json["message"].is_string() && !sent.json["message"].get<std::string>().empty());
        EXPECT_FALSE(sent.json.contains("data"));
    }
}

TEST_F(RequestChecksTest, ANonceIsAcceptedOnce) {
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    // Fixed on the request so that both sends carry it; the fresh nonce further down passes with
    // the same token, so the refusal belongs to the nonce alone.
    r.nonce = NewNonce();
    EXPECT_EQ(Send(r).Status(), 200);
    Sent again = Send(r);
    EXPECT_EQ(again.Status(), 403) << again.body;
    r.nonce = NewNonce();
    EXPECT_EQ(Send(r).Status(), 200);
}

TEST_F(RequestChecksTest, ARefusedSignatureDoesNotUseUpItsNonce) {
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    r.nonce = NewNonce();
    r.signature = std::string(32, '0');
    EXPECT_EQ(Send(r).Status(), 403);
    // With the signature unset, Send signs the request properly under the same nonce. If the guard
    // recorded nonces before it checked signatures, this send would be refused as a replay.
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
    r.nonce = NewNonce();
    r.signature = std::string(32, 'a');
    Sent forged = Send(r);
    EXPECT_EQ(forged.Status(), 403) << forged.body;
    EXPECT_FALSE(forged.json.contains("data"));

    // From here on the request is signed correctly and keeps its nonce. The first send succeeds,
    // as the forged one left the nonce unused; the second is identical and fails on the nonce
    // alone.
    r.signature.reset();
    Sent first = Send(r);
    ASSERT_EQ(first.Status(), 200) << first.body;
    EXPECT_TRUE(first.json["data"]["token"].is_string());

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
    // Kept in a variable because the hand-made signature needs the same nonce as the request: it
    // hashes the bearer, the key, the nonce and the body, joined without separators.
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
    // The value is itself JSON text, with escaped quotes and a letter outside ASCII, so the
    // signature matches only if both sides escape it alike when they wrap it in the signed object.
    r.form = {{"attributes", R"({"source":"Email","first_name":"Zoë \"Z\""})"}};
    Sent sent = Send(r);
    EXPECT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).json["data"]["first_name"], "Zoë \"Z\"");

    // The same form signed over its raw multipart body is refused.
    r.form = {{"a", "1"}, {"b", "x"}};
    std::string nonce = NewNonce();
    r.nonce = nonce;
    // The object hashed here lists b before a while the form sends a first, so the digest differs
    // although the fields and values are the same.
    r.signature = platform::Md5::Hex(std::string("Bearer ") + kDemoToken + signingKey_ + nonce + R"({"b":"x","a":"1"})");
    EXPECT_EQ(Send(r).Status(), 403);
}

TEST_F(RequestChecksTest, TheLogNamesTheHeaderSetOfEachRequest) {
    // Drops whatever was logged earlier, so that the indexes below match the four requests in the
    // order they are sent.
    server_->ClearLog();
    Get("/teams/mobile/teams", "", Set::Headerless);
    Get("/banners?type=login", "", Set::Basic);
    Get("/users/v2/user", kDemoToken);
    Get("/users/v2/user", "wrong");
    auto log = server_->Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].headerSet, backend::HeaderSet::Headerless);
    EXPECT_EQ(log[0].target, "/teams/mobile/teams");
    EXPECT_EQ(log[1].headerSet, backend::HeaderSet::Basic);
    EXPECT_EQ(log[2].headerSet, backend::HeaderSet::Generic);
    EXPECT_TRUE(log[2].refusal.empty());
    EXPECT_EQ(log[3].status, 401);
    EXPECT_FALSE(log[3].refusal.empty());
}

TEST_F(RequestChecksTest, UnknownPathsAndUnparsableTargetsGetAJsonRefusal) {
    // A valid token is sent, so the 404 can come only from the path.
    Sent missing = Get("/nothing/here", kDemoToken);
    EXPECT_EQ(missing.httpStatus, 404);
    EXPECT_EQ(missing.Status(), 404);
    // cpp-httplib takes a second "?" in the target for a bad request line; an
    // address configured with its own "?type=" therefore cannot be served.
    server_->ClearLog();
    Sent doubled = Get("/banners?type=?type=login", "", Set::Basic);
    EXPECT_EQ(doubled.Status(), 400);
    // A target that fails to parse still leaves one log entry, with its refusal filled in.
    ASSERT_EQ(server_->Log().size(), 1u);
    EXPECT_FALSE(server_->Log()[0].refusal.empty());
}

TEST_F(RequestChecksTest, HeaderSetsAreToldApartExactly) {
    struct Case {
        std::vector<const char*> names;
        backend::HeaderSet expected;
    };
    // Generic carries Authorization, Login carries X-Requested-With instead, and Token carries
    // both. The three common headers alone count as None, not Headerless, and a partial mix such
    // as appversion with nonce is Unknown.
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
        // Host and User-Agent go into every case and must be ignored, or the empty case would not
        // come out as Headerless.
        httplib::Headers headers{{"Host", "127.0.0.1"}, {"User-Agent", "x"}};
        for (const char* name : c.names) headers.emplace(name, "v");
        EXPECT_EQ(backend::RequestGuard::Classify(headers), c.expected) << c.names.size();
    }
}

TEST(NonceRegistryTest, ForgetsTheOldestPastItsCapacity) {
    // With room for two, c pushes out a, and a then pushes out b, so c is still known at the end.
    // The refused repeat of a does not renew its place: otherwise b would have gone first and a
    // would be refused again.
    backend::NonceRegistry nonces(2);
    EXPECT_TRUE(nonces.Remember("a"));
    EXPECT_TRUE(nonces.Remember("b"));
    EXPECT_FALSE(nonces.Remember("a"));
    EXPECT_TRUE(nonces.Remember("c"));
    EXPECT_EQ(nonces.size(), 2u);
    EXPECT_TRUE(nonces.Remember("a"));  // forgotten
    EXPECT_FALSE(nonces.Remember("c"));
}

}  // namespace
}  // namespace backendtest
