/*
 * Runs an HTTP server on the loopback interface that answers the app from scripted replies and
 * keeps a log of what it sent. A connection's socket is wrapped in a stream that records the bytes
 * read; httplib parses the same bytes for routing, and the handler rebuilds the logged request
 * from the recording, looks up the script by method and path, and sends its reply. Handlers run on
 * server threads while the test scripts and queries from its own, so one mutex guards the routes,
 * the log and the stop flag. The rest checks a logged request's header set, nonce and signature,
 * and points the app's configuration at a base address.
 */
#include "support/FakeBackend.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "model/AppConfig.h"
#include "platform/crypto/Md5.h"
#include "platform/json/JsonEscape.h"

namespace test {
namespace {

// The size check comes first so that the loop may index both views. The casts to unsigned char
// matter because tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The headers that BackendHeaderNames picks out of a request; others, such as Host or
// Content-Type, do not count in the header set check.
const std::vector<std::string>& BackendHeaders() {
    static const std::vector<std::string> names = {"X-Requested-With", "Authorization", "appversion", "osversion",
                                                   "ostype", "signature", "nonce", "cnty_code", "appid",
                                                   "Accept-Language"};
    return names;
}

// The socket of one connection; keeps every byte read, so the log gets the
// headers in the order sent and the body as sent, and can refuse to answer.
class RecordingStream : public httplib::Stream {
public:
    // Borrows the socket; process_and_close_socket closes it.
    explicit RecordingStream(int sock) : sock_(sock) {}

    bool is_readable() const override { return Wait(POLLIN); }
    bool is_writable() const override { return Wait(POLLOUT); }
    // Gives -1 when nothing arrives in time. Only a positive count is recorded, so a closed peer
    // (0) or an error (-1) passes through without touching the log.
    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) return -1;
        ssize_t n = ::recv(sock_, ptr, size, 0);
        if (n > 0) received.append(ptr, static_cast<size_t>(n));
        return n;
    }
    // With refuseWrites set, httplib cannot send a byte of the response, and the client sees the
    // connection close unanswered. MSG_NOSIGNAL turns a write to a client that has hung up into an
    // error instead of a SIGPIPE that would end the test process.
    ssize_t write(const char* ptr, size_t size) override {
        if (refuseWrites || !is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return sock_; }

    std::string received;
    bool refuseWrites = false;

private:
    // Waits at most 5000 ms. A hang-up or socket error also makes poll return above 0, and the
    // recv or send that follows then reports it.
    bool Wait(short events) const {
        pollfd p{sock_, events, 0};
        return ::poll(&p, 1, 5000) > 0;
    }
    // Reads IPv4 addresses only, which suits the loopback bind. A failed lookup gives an empty ip
    // and port 0.
    void Address(bool remote, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t len = sizeof(addr);
        int rc = remote ? ::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len)
                        : ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len);
        char buf[INET_ADDRSTRLEN] = {};
        if (rc == 0) ::inet_ntop(AF_INET, &addr.sin_addr, buf, sizeof(buf));
        ip = buf;
        port = rc == 0 ? ntohs(addr.sin_port) : 0;
    }
    int sock_;
};

// The stream of the connection this thread is serving. The handler runs inside process_request on
// the same thread, so Serve finds its raw bytes here, and connections served in parallel do not
// mix.
thread_local RecordingStream* tCurrentStream = nullptr;

// One request per connection, read through a RecordingStream.
class RecordingServer : public httplib::Server {
private:
    // Handles one request and then closes the socket, so the recording holds a single request, as
    // ParseRaw expects.
    bool process_and_close_socket(socket_t sock) override {
        RecordingStream stream(sock);
        tCurrentStream = &stream;
        bool closed = false;
        // The true asks httplib to close the connection after this response instead of offering
        // keep-alive.
        bool ok = process_request(stream, true, closed, nullptr);
        // The stream is a local, so the pointer must not outlive this call on a thread that may
        // serve further connections.
        tCurrentStream = nullptr;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

// Splits at the first blank line: what precedes it is the request line and headers, what follows
// is the body, untouched. Without a blank line everything counts as head and the body is empty.
void ParseRaw(const std::string& raw, FakeRequest& out) {
    size_t end = raw.find("\r\n\r\n");
    std::string head = raw.substr(0, end);
    out.body = end == std::string::npos ? std::string() : raw.substr(end + 4);
    // pos stands on the CR LF that ends the previous line, so each header starts at pos + 2. The
    // head was cut before its final CR LF, so the last header finds no next one and ends the loop.
    size_t pos = head.find("\r\n");  // after the request line
    while (pos != std::string::npos && pos < head.size()) {
        size_t next = head.find("\r\n", pos + 2);
        std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Drops the spaces after the colon, so "appid:  x" gives "x"; a header with nothing
            // after the colon is kept with an empty value.
            size_t v = line.find_first_not_of(' ', colon + 1);
            out.headers.emplace_back(line.substr(0, colon), v == std::string::npos ? std::string() : line.substr(v));
        }
        pos = next;
    }
}

}  // namespace

// Gives the first match. A missing header and an empty one both read as an empty string; HasHeader
// tells them apart.
std::string FakeRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return v;
    return {};
}

bool FakeRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

// Keeps the order, spelling and repeats of the request, because CheckHeaderSet compares the result
// exactly.
std::vector<std::string> FakeRequest::BackendHeaderNames() const {
    std::vector<std::string> out;
    for (const auto& h : headers)
        for (const auto& known : BackendHeaders())
            if (EqualsIgnoreCase(h.first, known)) out.push_back(h.first);
    return out;
}

// Takes the name and value of each multipart part in the order sent; another content type gives no
// fields. It works on the raw body and reads the boundary from the logged Content-Type, where
// everything after "boundary=" counts as the boundary.
std::vector<std::pair<std::string, std::string>> FakeRequest::FormFields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string type = Header("Content-Type");
    const std::string marker = "boundary=";
    size_t b = type.find(marker);
    if (type.rfind("multipart/form-data", 0) != 0 || b == std::string::npos) return fields;
    // The body puts two dashes before the boundary: boundary=X separates parts with --X and ends
    // with --X--.
    const std::string delimiter = "--" + type.substr(b + marker.size());
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        size_t start = pos + delimiter.size();
        if (body.compare(start, 2, "--") == 0) break;  // closing line
        size_t next = body.find(delimiter, start);
        // A part with no delimiter after it was cut short and is left out.
        if (next == std::string::npos) break;
        std::string part = body.substr(start + 2, next - start - 2);  // after CR LF
        size_t split = part.find("\r\n\r\n");
        if (split != std::string::npos) {
            std::string head = part.substr(0, split);
            std::string value = part.substr(split + 4);
            // The part still ends with the CR LF that belongs to the next delimiter. Only that one
            // is removed, so a value that itself ends in a line break keeps it.
            if (value.size() >= 2 && value.compare(value.size() - 2, 2, "\r\n") == 0) value.resize(value.size() - 2);
            size_t n = head.find("name=\"");
            if (n != std::string::npos) {
                // The 6 is the length of name=" with its quote. For name="id" the text starts at n
                // + 6 and close - n - 6 is 2, which cuts out id.
                size_t close = head.find('"', n + 6);
                fields.emplace_back(head.substr(n + 6, close - n - 6), value);
            }
        }
        pos = next;
    }
    return fields;
}

// A raw body goes out as it is. Otherwise the JSON envelope is built, in which message is always
// present while status, timestamp and data appear only when set.
std::string FakeReply::Body() const {
    if (raw) return *raw;
    platform::Json body = platform::Json::object();
    if (status) body["status"] = *status;
    body["message"] = message;
    if (!timestamp.is_null()) body["timestamp"] = timestamp;
    if (data) body["data"] = *data;
    return platform::DumpJson(body);
}

// A null value leaves the data key out of the envelope instead of sending it as null.
FakeReply FakeReply::Ok(platform::Json data) {
    FakeReply r;
    if (!data.is_null()) r.data = std::move(data);
    return r;
}

// Sets the status inside the JSON body, not the HTTP status: Status(500, "down") sends 500 and
// "down" in the envelope and leaves httpStatus at its default. Use Raw to choose the HTTP status.
FakeReply FakeReply::Status(int status, std::string message) {
    FakeReply r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

// Bypasses the envelope, for replies that are not the backend's JSON, such as an HTML page.
FakeReply FakeReply::Raw(int httpStatus, std::string body, std::string contentType) {
    FakeReply r;
    r.httpStatus = httpStatus;
    r.raw = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

// The request is still received and logged; Serve then blocks the writing of the answer.
FakeReply FakeReply::Dropped() {
    FakeReply r;
    r.dropConnection = true;
    return r;
}

// Only delays: after the wait the default reply is sent. To look silent, the delay must outlast
// the client's timeout; Stop cuts it short.
FakeReply FakeReply::Silent(double delaySeconds) {
    FakeReply r;
    r.delaySeconds = delaySeconds;
    return r;
}

// The mutex guards stopping, routes and log, and wake is used with it to end delayed replies. The
// port is written only while the backend is constructed.
struct FakeBackend::Impl {
    RecordingServer server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Script> routes;
    std::vector<FakeRequest> log;

    // Runs on a server thread, possibly several at once.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        FakeRequest request;
        request.method = req.method;
        request.path = req.path;
        request.target = req.target;
        if (tCurrentStream) ParseRaw(tCurrentStream->received, request);
        // The script is copied under the lock and called after it is released, so a script may
        // itself call On, Requests or CountTo without deadlock, and a slow one does not hold up
        // other requests.
        Script script;
        {
            std::lock_guard lock(mutex);
            // Logged before the reply is made, so a client that has its answer is sure to be in
            // the log. Requests without a script are logged too.
            log.push_back(request);
            // The path has no query string, so a route for /store/brands also answers
            // /store/brands?t=0&l=10. Tests read the query from target.
            auto it = routes.find({req.method, req.path});
            if (it != routes.end()) script = it->second;
        }
        FakeReply reply = script ? script(request) : FakeReply::Raw(404, "not scripted", "text/plain");
        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            // The wait releases the mutex, so other requests and Stop can go on meanwhile. It ends
            // early only when stopping is set.
            wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopping; });
        }
        // httplib writes the response after this handler returns, so the flag is set in time to
        // block all of it.
        if (reply.dropConnection && tCurrentStream) tCurrentStream->refuseWrites = true;
        res.status = reply.httpStatus;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        res.set_content(reply.Body(), reply.contentType);
    }
};

// Returns once the server is running, or at once with port 0 when no port could be bound.
FakeBackend::FakeBackend() : impl_(std::make_unique<Impl>()) {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); };
    auto& server = impl_->server;
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Patch(".*", serve);
    server.Delete(".*", serve);
    // 0 seconds and 50000 microseconds: the accept loop wakes at least every 50 ms while idle.
    server.set_idle_interval(0, 50000);
    // The server would parse multipart bodies itself (and refuse some the app
    // sends); the log has the raw bytes, so it is told the body is opaque.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        // Changes only httplib's parsed copy. The recorded bytes keep the multipart type, which
        // FormFields and SignedText need.
        auto& headers = const_cast<httplib::Request&>(req).headers;
        auto it = headers.find("Content-Type");
        if (it != headers.end() && it->second.rfind("multipart/", 0) == 0) it->second = "application/octet-stream";
        // Lets the request go on to the catch-all routes above.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The system picks a free port, so backends can run side by side.
    impl_->port = server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) {
        impl_->port = 0;
        return;
    }
    // The port is already bound, so Url is valid before the thread listens. The wait below keeps
    // an early Stop from calling server.stop() before the server runs, which would have no effect
    // and leave join waiting.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The handlers use impl_ through this, so the thread is joined before the members go.
FakeBackend::~FakeBackend() { Stop(); }

// May be called more than once; after the first join the thread is no longer joinable. The stop
// flag is never cleared, so a stopped backend does not start again.
void FakeBackend::Stop() {
    {
        // Setting the flag under the mutex means a handler about to wait cannot miss the wake-up.
        // It must precede the join, which would otherwise last as long as the longest delayed
        // reply.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) {
        impl_->server.stop();
        impl_->thread.join();
    }
}

// Tells whether the constructor got a port; Stop does not change the answer.
bool FakeBackend::Running() const { return impl_->port > 0; }

// The path is appended as given, so it must bring its own leading slash.
std::string FakeBackend::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

// The same reply answers every request to the route until the route is scripted again.
void FakeBackend::On(const std::string& method, const std::string& path, FakeReply reply) {
    On(method, path, [reply](const FakeRequest&) { return reply; });
}

// Replaces an earlier script for the same method and path, also while the server runs; a request
// already being answered keeps the script it copied.
void FakeBackend::On(const std::string& method, const std::string& path, Script script) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(script);
}

// Returns a copy, since server threads may append to the log at any moment.
std::vector<FakeRequest> FakeBackend::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

size_t FakeBackend::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log.size();
}

// Searches from the newest entry back. When nothing matches, the test is marked failed but goes on
// with an empty request; CountTo reports none as 0 without a failure.
FakeRequest FakeBackend::LastTo(const std::string& method, const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    for (auto it = impl_->log.rbegin(); it != impl_->log.rend(); ++it)
        if (it->method == method && it->path == path) return *it;
    ADD_FAILURE() << "the backend received no " << method << " " << path;
    return {};
}

size_t FakeBackend::CountTo(const std::string& method, const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const FakeRequest& r : impl_->log) n += r.method == method && r.path == path;
    return n;
}

// Newest means logged last, so for requests sent in parallel it may be either of them.
FakeRequest FakeBackend::Last() const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->log.empty()) {
        ADD_FAILURE() << "the backend received no request";
        return {};
    }
    return impl_->log.back();
}

// The names in the order they must be sent. Token is the full set; Login lacks Authorization,
// Generic lacks X-Requested-With, and Basic lacks both as well as signature and nonce.
std::vector<std::string> FakeBackend::HeaderSetNames(EHeaderType type) {
    switch (type) {
        case EHeaderType::Token:
            return {"X-Requested-With", "Authorization", "appversion", "osversion", "ostype", "signature", "nonce",
                    "cnty_code", "appid", "Accept-Language"};
        case EHeaderType::Login:
            return {"X-Requested-With", "appversion", "osversion", "ostype", "signature", "nonce", "cnty_code", "appid",
                    "Accept-Language"};
        case EHeaderType::Generic:
            return {"Authorization", "appversion", "osversion", "ostype", "signature", "nonce", "cnty_code", "appid",
                    "Accept-Language"};
        case EHeaderType::Basic:
            return {"appversion", "osversion", "ostype", "cnty_code", "appid", "Accept-Language"};
        case EHeaderType::None: return {"cnty_code", "appid", "Accept-Language"};
    }
    // Reached only by a value outside the cases above.
    return {};
}

// Accepts a lowercase UUID in groups of 8-4-4-4-12 followed directly by at least one decimal
// digit. The size check guarantees that digit and keeps the loop in range.
bool FakeBackend::IsNonce(const std::string& nonce) {
    if (nonce.size() <= 36) return false;
    for (size_t i = 0; i < 36; ++i) {
        char c = nonce[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The four dash positions must hold a dash, the other 32 a lowercase hex digit.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return std::all_of(nonce.begin() + 36, nonce.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text that goes into the signature: the body as sent, or for a multipart form a compact JSON
// object of its fields, so the boundary and part headers do not count.
std::string FakeBackend::SignedText(const FakeRequest& request) {
    if (request.Header("Content-Type").rfind("multipart/form-data", 0) != 0) return request.body;
    platform::JsonEscape::Fields fields;
    for (auto& [name, value] : request.FormFields()) fields.emplace_back(name, value);
    return platform::JsonEscape::CompactObject(fields);
}

// Hashes the parts joined without separators: the whole Authorization value with its "Bearer "
// prefix, the key, the nonce, then the signed text. A request without Authorization adds nothing
// for it.
std::string FakeBackend::ExpectedSignature(const FakeRequest& request, const std::string& signingKey) {
    return platform::Md5::Hex(request.Header("Authorization") + signingKey + request.Header("nonce") +
                              SignedText(request));
}

::testing::AssertionResult FakeBackend::CheckHeaderSet(const FakeRequest& request, EHeaderType type,
                                                       const std::string& signingKey, const std::string& appId) {
    auto names = request.BackendHeaderNames();
    auto expected = HeaderSetNames(type);
    // Compares order, spelling and repeats, so a header sent twice or in other letter case fails.
    if (names != expected) {
        auto join = [](const std::vector<std::string>& v) {
            std::string s;
            for (const auto& n : v) s += (s.empty() ? "" : ", ") + n;
            return s;
        };
        return ::testing::AssertionFailure() << "headers [" << join(names) << "], expected [" << join(expected) << "]";
    }
    if (request.Header("appid") != appId)
        return ::testing::AssertionFailure() << "appid \"" << request.Header("appid") << "\"";
    // Basic and None carry neither nonce nor signature, so their check ends after the appid.
    bool isSigned = type == EHeaderType::Token || type == EHeaderType::Login || type == EHeaderType::Generic;
    if (!isSigned) return ::testing::AssertionSuccess();
    if (!IsNonce(request.Header("nonce")))
        return ::testing::AssertionFailure() << "nonce \"" << request.Header("nonce") << "\" is not a UUID and a time";
    // Login requests have no Authorization, so the bearer form is asked only where the header is
    // present.
    if (request.HasHeader("Authorization") && request.Header("Authorization").rfind("Bearer ", 0) != 0)
        return ::testing::AssertionFailure() << "Authorization is not a bearer";
    if (request.Header("signature") != ExpectedSignature(request, signingKey))
        return ::testing::AssertionFailure() << "signature does not check out";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FakeBackend::CheckHeaderSet(const FakeRequest& request, EHeaderType type) {
    // Uses the key and app id of the configuration in force now, so it must still be the one the
    // request was sent with.
    AppConfig* config = AppConfig::Instance();
    if (!config) return ::testing::AssertionFailure() << "no configuration loaded";
    return CheckHeaderSet(request, type, config->signingKey, config->appId);
}

// Call it on a configuration that is already filled, because only fields holding an address are
// changed. The paths start with a slash, so base must not end with one.
void PointConfigAt(AppConfig& config, const std::string& base) {
    // Pairs a pointer to a string member with its path, so one loop can rewrite all the fields; a
    // new address field needs a row here to reach the test server.
    const std::pair<std::string AppConfig::*, const char*> addresses[] = {
        {&AppConfig::skRemoteConfigURL, "/config"},
        {&AppConfig::skRemoteConfigImagesURL, "/config/images"},
        {&AppConfig::remoteConfigURLForLogin, "/auth"},
        {&AppConfig::remoteConfigURLForUser, "/users"},
        {&AppConfig::remoteConfigURLForPurchaseWithCoin, "/inventory"},
        {&AppConfig::remoteConfigURLForStaging, "/catalog"},
        {&AppConfig::remoteConfigURLForLogOut, "/logout"},
        {&AppConfig::remoteConfigURLForTeamsList, "/teams"},
        {&AppConfig::remoteConfigURLForBanners, "/banners"},
        {&AppConfig::remoteConfigURLForTrade, "/trade/"},
        {&AppConfig::remoteConfigURLForIAPPurchase, "/iap"},
        {&AppConfig::remoteConfigURLForCardBack, "/cardback"},
        {&AppConfig::remoteConfigURLForOfferWallClaim, "/offers/wall"},
        {&AppConfig::remoteConfigURLForVideoAdClaim, "/offers/claim"},
        {&AppConfig::remoteConfigURLForStoreBrand, "/store"},
        {&AppConfig::remoteConfigURLForUserCardMeta, "/cardmeta"},
        {&AppConfig::remoteConfigURLForPromoCode, "/promo"},
        {&AppConfig::remoteConfigURLFortimeStamp, "/time"},
        {&AppConfig::remoteConfigURLForAchievements, "/achievements"},
        {&AppConfig::remoteConfigURLForAchievementStats, "/achievements/stats"},
        {&AppConfig::remoteConfigURLForOnboardingStore, "/onboarding/store"},
        {&AppConfig::remoteConfigURLForOnboardingTrade, "/onboarding/trade"},
        {&AppConfig::remoteConfigURLForAvatarPics, "/avatars"},
        {&AppConfig::remoteContestsDataURL, "/contests"},
        {&AppConfig::remoteContestseligibleTeamCardsURL, "/eligible"},
        {&AppConfig::remoteContestsUserIDs, "/contests/users"},
        {&AppConfig::remoteNotificationURL, "/notifications/"},
        {&AppConfig::remoteTicketURL, "/tickets"},
        {&AppConfig::createbattle, "/packwar/create"},
        {&AppConfig::fetchcardsinbattle, "/packwar/cards/"},
        {&AppConfig::updatebattle, "/packwar/update"},
        {&AppConfig::listingpackwarinstore, "/packwar/store"},
        {&AppConfig::listingpackwarininventory, "/packwar/inventory?"},
        {&AppConfig::exchangecards, "/packwar/exchange/"},
        {&AppConfig::fetchPendingbattleinfo, "/packwar/pending"},
        {&AppConfig::userbattlesHistory, "/packwar/history"},
        {&AppConfig::battleSummary, "/packwar/summary/"},
        {&AppConfig::freeBattlePack, "/packwar/free"},
        {&AppConfig::leaderBoardBP, "/packwar/leaders"},
        {&AppConfig::winperLeaderBoard, "/packwar/winpercent"},
        {&AppConfig::logPackWarNetworkError, "/packwar/errorlog"},
        {&AppConfig::remoteTradeSubCollectionFilterURL, "/filters/subcollections"},
        {&AppConfig::remoteTradeCardFilterURL, "/filters/cards"},
        {&AppConfig::remoteLatestInsertCardsURL, "/inserts"},
        {&AppConfig::GetUserCovers, "/hunt/covers"},
        {&AppConfig::GetUserDetails, "/hunt/consumables"},
        {&AppConfig::ClaimCovers, "/hunt/claim"},
        {&AppConfig::ReduceCoversToUser, "/hunt/reduce"},
        {&AppConfig::cardHunterBaseUrl, "/hunt"},
        {&AppConfig::storeUrl, "/hunt/store"},
        {&AppConfig::purchaseCover, "/hunt/purchase"},
        {&AppConfig::CaptureCard, "/hunt/capture/"},
        {&AppConfig::GetFeaturePoints, "/hunt/venues/"},
        {&AppConfig::LockCard, "/hunt/lock/"},
        {&AppConfig::CardHunterSettings, "/hunt/settings"},
        {&AppConfig::CardHunterUserInstantCardVenu, "/hunt/instant/"},
        {&AppConfig::newsFeedURL, "/news/feed"},
        {&AppConfig::avatarImagesURL, "/images/avatars"},
    };
    // An empty address stays empty, so whatever the configuration leaves unset remains unset in
    // the test.
    for (const auto& [field, path] : addresses)
        if (!(config.*field).empty()) config.*field = base + path;
}

}  // namespace test
