/*
 * Runs a real backend on the loopback address for each test and speaks to it over HTTP the way a
 * client would. The request helpers fill in a Request and pass it to Send; Prepare turns it into
 * headers, body and signature, and SendOn performs it and parses the reply into a Sent. Key and
 * app id come from the default configuration in SetUp, so requests can be signed only after that
 * has run. Other helpers bypass HTTP and read the server's state through WithState to count coins,
 * packs and card copies.
 */
#include "BackendFixture.h"

#include <chrono>
#include <random>
#include <set>

#include "platform/crypto/Md5.h"
#include "platform/crypto/Uuid.h"
#include "platform/json/JsonEscape.h"
#include "tools/backend/ServiceConfig.h"

namespace backendtest {

void BackendFixture::SetUp() {
    auto config = backend::ServiceConfig::Load(QORV_BACKEND_DEFAULT_CONFIG);
    // Stops here if the configuration cannot be loaded, as the next lines dereference it.
    ASSERT_TRUE(config);
    signingKey_ = config->signingKey();
    appId_ = config->appId();
    std::random_device random;
    // The random suffix keeps test processes running at the same time out of each other's
    // directory.
    tempDir_ = std::filesystem::temp_directory_path() / ("qorv_backend_test_" + std::to_string(random()));
    std::filesystem::create_directories(tempDir_);
    StartServer();
}

// The server goes first, so nothing still uses the directory when it is removed. It may be null,
// because TearDown also runs after a SetUp that failed early. Removal errors are swallowed and do
// not fail the test.
void BackendFixture::TearDown() {
    if (server_) server_->Stop();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

// Can be called again within a test to restart the server; the old one is stopped before the new
// one is built, so two never run on the same state directory.
void BackendFixture::StartServer(const std::string& stateDir) {
    if (server_) server_->Stop();
    backend::BackendServer::Options options;
    options.stateDir = stateDir;
    // The server asks for the time through now_, so a test moves its clock by changing that field.
    // The lambda captures the fixture, which must outlive the server.
    options.clock = [this] { return now_.load(); };
    server_ = std::make_unique<backend::BackendServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(0, &error)) << error;
}

// A new UUID in each call keeps the nonces of separate requests apart.
std::string BackendFixture::NewNonce() const { return platform::Uuid::NewV4() + std::to_string(now_.load()); }

// Builds what goes over the wire without sending it. Nonce, signature and app id are filled in
// only where the request leaves them open, so a test can repeat a nonce or send a wrong signature.
BackendFixture::Prepared BackendFixture::Prepare(const Request& r) const {
    // The signed body: the JSON text, or the compact JSON object of the form.
    std::string signedText = r.body;
    std::string contentType = "application/json";
    std::string body = r.body;
    // A form is sent as multipart but signed as JSON, so both texts are built from the same fields
    // in the same order.
    if (!r.form.empty()) {
        platform::JsonEscape::Fields fields;
        for (const auto& [name, value] : r.form) fields.emplace_back(name, value);
        signedText = platform::JsonEscape::CompactObject(fields);
        std::string boundary = "---------------------------8de45a1b2c3d4e5";
        body.clear();
        for (const auto& [name, value] : r.form)
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        // The closing delimiter carries two extra dashes; without them the multipart body has no
        // end.
        body += "--" + boundary + "--";
        contentType = "multipart/form-data; boundary=" + boundary;
    }

    std::string nonce = r.nonce ? *r.nonce : NewNonce();
    // Only Generic and Token carry a bearer token. For Login this stays empty, and the signature
    // then begins with the key.
    std::string authorization = r.set == Set::Generic || r.set == Set::Token ? "Bearer " + r.token : std::string();
    std::string signature =
            r.signature ? *r.signature : platform::Md5::Hex(authorization + signingKey_ + nonce + signedText);
    std::string appId = r.appId.empty() ? appId_ : r.appId;

    httplib::Headers headers;
    auto add = [&](const char* name, const std::string& value) { headers.emplace(name, value); };
    switch (r.set) {
        case Set::Token:
        case Set::Login:
        case Set::Generic:
            // Token sends both this header and Authorization, Login only this one, and Generic
            // only Authorization.
            if (r.set != Set::Generic) add("X-Requested-With", "XMLHttpRequest");
            if (r.set != Set::Login) add("Authorization", authorization);
            add("appversion", "1.0.0");
            add("osversion", "Linux 6.1 ");
            add("ostype", "Android");
            add("signature", signature);
            add("nonce", nonce);
            add("cnty_code", "English");
            add("appid", appId);
            add("Accept-Language", "English");
            break;
        // Basic is the None set plus three version headers; neither carries a signature or a
        // nonce.
        case Set::Basic:
            add("appversion", "1.0.0");
            add("osversion", "Linux 6.1 ");
            add("ostype", "Android");
            [[fallthrough]];
        case Set::None:
            add("cnty_code", "English");
            add("appid", appId);
            add("Accept-Language", "English");
            break;
        case Set::Headerless: break;
    }

    return Prepared{std::move(headers), std::move(body), std::move(contentType)};
}

// Takes the client from outside, so a caller can send several requests through one. Methods other
// than POST, PUT and DELETE go out as GET without a body.
Sent BackendFixture::SendOn(httplib::Client& client, const Request& r) const {
    Prepared p = Prepare(r);
    auto perform = [&]() -> httplib::Result {
        if (r.method == "POST") return client.Post(r.path, p.headers, p.body, p.contentType);
        if (r.method == "PUT") return client.Put(r.path, p.headers, p.body, p.contentType);
        if (r.method == "DELETE") return client.Delete(r.path, p.headers, p.body, p.contentType);
        return client.Get(r.path, p.headers);
    };
    httplib::Result result = perform();
    Sent sent;
    // No reply arrived, so the caller gets a Sent with its initial values.
    if (!result) return sent;
    sent.httpStatus = result->status;
    sent.body = result->body;
    // A body that is not JSON leaves json null, while the raw text stays in body for failure
    // messages.
    if (!platform::ParseJson(sent.body, sent.json)) sent.json = nullptr;
    return sent;
}

Sent BackendFixture::Send(const Request& r) {
    httplib::Client client("127.0.0.1", server_->port());
    // Ten seconds without data end the read, so a stuck server fails the test and does not hang
    // it.
    client.set_read_timeout(10, 0);
    return SendOn(client, r);
}

Sent BackendFixture::Call(const std::string& method, const std::string& path, const std::string& token,
                          const platform::Json& body) {
    Request r;
    r.method = method;
    r.path = path;
    r.token = token;
    if (!body.is_null()) r.body = platform::DumpJson(body);
    return Send(r);
}

Sent BackendFixture::Get(const std::string& path, const std::string& token, Set set) {
    Request r;
    r.path = path;
    r.token = token;
    r.set = set;
    return Send(r);
}

Sent BackendFixture::PostJson(const std::string& path, const platform::Json& body, const std::string& token, Set set) {
    Request r;
    r.method = "POST";
    r.path = path;
    r.body = platform::DumpJson(body);
    r.token = token;
    r.set = set;
    return Send(r);
}

Sent BackendFixture::SendForm(const std::string& method, const std::string& path,
                              const std::vector<std::pair<std::string, std::string>>& form, const std::string& token) {
    Request r;
    r.method = method;
    r.path = path;
    r.form = form;
    r.token = token;
    return Send(r);
}

// Everything is read inside one WithState call, so the numbers belong to the same moment. An
// unknown user leaves the counts untouched.
BackendFixture::Holdings BackendFixture::HoldingsOf(const std::string& userId) {
    Holdings held;
    server_->WithState([&](backend::BackendState& state) {
        backend::UserAccount* user = state.FindUser(userId);
        if (!user) return;
        const platform::Json& score = user->record["score"];
        held.coins = score.value("coins", int64_t{0});
        held.packsScore = score.value("packs", int64_t{0});
        for (const backend::OwnedPack& pack : state.packs)
            if (pack.ownerId == userId && pack.openedAt == 0) ++held.unopenedPacks;
        held.copies = state.cards.CopiesOf(userId).size();
        held.vipEnd = user->vipExpiresAt;
        // Adds up claimed rules over all activities, then the redeemed codes: activities with 1
        // and 3 rules plus 2 codes give 6.
        for (const auto& [key, rules] : user->claimedRules) held.claims += rules.size();
        held.claims += user->redeemedCodes.size();
    });
    return held;
}

// Takes the state directly, for callers already inside WithState; the overload below fetches it
// itself.
int64_t BackendFixture::AllCoins(backend::BackendState& state) {
    int64_t coins = 0;
    for (auto& [id, user] : state.users) coins += user.record["score"].value("coins", int64_t{0});
    return coins;
}

int64_t BackendFixture::AllCoins() {
    int64_t coins = 0;
    server_->WithState([&](backend::BackendState& state) { coins = AllCoins(state); });
    return coins;
}

// Walks owned copies and those sealed in packs, and reports an id each time it turns up again, so
// an id found three times is listed twice. An empty result means no copy is held in two places.
std::vector<std::string> BackendFixture::CopiesInTwoPlaces(const backend::BackendState& state) {
    std::vector<std::string> twice;
    std::set<std::string> seen;
    auto place = [&](const std::string& id) {
        if (!seen.insert(id).second) twice.push_back(id);
    };
    for (const auto& [owner, copies] : state.cards.owned)
        for (const backend::CardCopy& copy : copies) place(copy.id);
    for (const backend::OwnedPack& pack : state.packs)
        for (const backend::CardCopy& copy : pack.sealed) place(copy.id);
    return twice;
}

std::vector<std::string> BackendFixture::CopiesInTwoPlaces() {
    std::vector<std::string> twice;
    server_->WithState([&](backend::BackendState& state) { twice = CopiesInTwoPlaces(state); });
    return twice;
}

// Returns an empty string on failure. It uses EXPECT because ASSERT works only in functions that
// return void.
std::string BackendFixture::NewGuest(const std::string& guestId) {
    Sent sent = PostJson("/auth/login", {{"loginType", "guest"}, {"guestId", guestId}}, "", Set::Login);
    EXPECT_EQ(sent.Status(), 200) << sent.body;
    if (sent.Status() != 200) return {};
    return sent.json["data"]["token"].get<std::string>();
}

}  // namespace backendtest
