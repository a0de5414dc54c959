#include "tools/backend/BackendServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"
#include "platform/json/JsonEscape.h"
#include "tools/backend/FormBody.h"
#include "tools/backend/BattleRoutes.h"
#include "tools/backend/AccountRoutes.h"
#include "tools/backend/CardRoutes.h"
#include "tools/backend/HomeRoutes.h"
#include "tools/backend/HuntRoutes.h"
#include "tools/backend/ContestRoutes.h"
#include "tools/backend/CoverRoutes.h"
#include "tools/backend/InventoryRoutes.h"
#include "tools/backend/MediaRoutes.h"
#include "tools/backend/NonceTable.h"
#include "tools/backend/StateStore.h"
#include "tools/backend/PaymentRoutes.h"
#include "tools/backend/PurchaseRoutes.h"
#include "tools/backend/RewardRoutes.h"
#include "tools/backend/SettingsRoutes.h"
#include "tools/backend/ShopRoutes.h"
#include "tools/backend/SocialRoutes.h"
#include "tools/backend/StoreRoutes.h"
#include "tools/backend/TradeRoutes.h"

namespace backend {
namespace {

constexpr size_t kLogCapacity = 10000;
constexpr size_t kMaxBody = 1 << 20;
// Keep-alive connections each hold a worker; fifty apps starting at once must
// not wait for one another.
constexpr unsigned kMinWorkers = 64;
// Forms are renamed before routing so their raw body reaches the handlers.
constexpr std::string_view kFormType = "multipart/form-data";
constexpr std::string_view kRenamedFormType = "x-qorv-raw-multipart/form-data";

// Query parameters whose values are the app's own words or numbers, never what
// a person typed; every other value is left out of the log.
constexpr std::string_view kShownParameters[] = {"type", "paged", "page", "limit", "l", "t", "vip"};

bool IsShownValue(std::string_view value) {
    if (value.empty() || value.size() > 16) return false;
    for (char c : value)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

bool IsParameterName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// The refusal shape for replies made outside a route (unknown path, unreadable request).
std::string RefusalBody(int status, const char* message, int64_t now) {
    platform::Json body = {{"status", status}, {"message", message}, {"timestamp", std::to_string(now)}};
    return platform::DumpJson(body);
}

// One pass into a new text: replacing in place would move the rest of a long
// reply once for every occurrence.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t at = text.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out += to;
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

}  // namespace

struct BackendServer::Route {
    std::string method;
    Expect expect;
    Stamp stamp;
    Handler handler;
};

std::string BackendCall::Capture(size_t i) const {
    return i < request.matches.size() ? request.matches[i].str() : std::string();
}

std::string BackendCall::Query(const char* name) const { return request.get_param_value(name); }

platform::Json BackendCall::Envelope(int status, const std::string& message) const {
    platform::Json envelope = {{"status", status}, {"message", message}};
    switch (stamp) {
        case Stamp::Text: envelope["timestamp"] = std::to_string(now); break;
        case Stamp::Int32: envelope["timestamp"] = static_cast<int32_t>(now); break;
        case Stamp::Int64: envelope["timestamp"] = now * 1000; break;
    }
    return envelope;
}

BackendReply BackendReply::Json(const BackendCall& call, int status, const std::string& message,
                                const platform::Json& fields, bool changed) {
    platform::Json object = call.Envelope(status, message);
    for (auto it = fields.begin(); it != fields.end(); ++it) object[it.key()] = *it;
    BackendReply reply;
    // Statuses of the app's own (such as 111, "go home") travel in the body only.
    reply.httpStatus = status >= 200 && status < 600 ? status : 200;
    reply.body = platform::DumpJson(object);
    reply.changed = changed;
    reply.status = status;
    return reply;
}

BackendReply BackendReply::Bytes(int httpStatus, std::string contentType, std::string body) {
    BackendReply reply;
    reply.httpStatus = httpStatus;
    reply.contentType = std::move(contentType);
    reply.body = std::move(body);
    return reply;
}

BackendServer::BackendServer(Options options) : options_(std::move(options)) {}

BackendServer::~BackendServer() { Stop(); }

int64_t BackendServer::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string BackendServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string BackendServer::LoggedTarget(const std::string& target) {
    size_t mark = target.find('?');
    if (mark == std::string::npos) return target;
    std::string out = target.substr(0, mark);
    std::string_view query = std::string_view(target).substr(mark + 1);
    char separator = '?';
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        size_t eq = pair.find('=');
        std::string_view name = pair.substr(0, eq);
        out += separator;
        separator = '&';
        if (!IsParameterName(name)) {
            out += '*';
            continue;
        }
        out += name;
        if (eq == std::string_view::npos) continue;
        std::string_view value = pair.substr(eq + 1);
        bool shown = std::find(std::begin(kShownParameters), std::end(kShownParameters), name) !=
                             std::end(kShownParameters) &&
                     IsShownValue(value);
        out += '=';
        out += shown ? value : std::string_view("*");
    }
    return out;
}

std::string BackendServer::LoggedUnknownTarget(const std::string& target) {
    const size_t mark = target.find('?');
    std::string_view path = std::string_view(target).substr(0, mark);
    std::string out;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        bool shown = segment.size() <= 32;
        for (char c : segment)
            if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '_') shown = false;
        out += shown ? segment : std::string_view("*");
        if (slash == std::string_view::npos) break;
        out += '/';
        path = path.substr(slash + 1);
    }
    return mark == std::string::npos ? out : LoggedTarget(out + target.substr(mark));
}

int BackendServer::DefaultWorkers() {
    return static_cast<int>(std::max(kMinWorkers, 4 * std::thread::hardware_concurrency()));
}

void BackendServer::SetNonceStore(std::shared_ptr<NonceStore> nonces) {
    std::lock_guard lock(mutex_);
    options_.nonces = nonces;
    if (guard_) guard_->SetNonceStore(std::move(nonces));
}

std::string BackendServer::Literal(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

void BackendServer::Add(const std::string& method, const std::string& pattern, HeaderSet expect, Stamp stamp,
                        Handler handler) {
    Add(method, pattern, [expect](const httplib::Request&) { return expect; }, stamp, std::move(handler));
}

void BackendServer::Add(const std::string& method, const std::string& pattern, Expect expect, Stamp stamp,
                        Handler handler) {
    routes_.push_back(std::make_unique<Route>(Route{method, std::move(expect), stamp, std::move(handler)}));
    const Route* route = routes_.back().get();
    if (method == "GET") {
        server_.Get(pattern, [this, route](const httplib::Request& req, httplib::Response& res) {
            Serve(*route, req, res, nullptr);
        });
        return;
    }
    auto withBody = [this, route](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) { Serve(*route, req, res, &reader); };
    if (method == "POST") server_.Post(pattern, withBody);
    else if (method == "PUT") server_.Put(pattern, withBody);
    else if (method == "DELETE") server_.Delete(pattern, withBody);
}

void BackendServer::Serve(const Route& route, const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader* reader) {
    BackendCall call{request, {}, {}, false, nullptr, state_, Now(), route.stamp, BaseUrl()};
    bool readOk = true;
    if (reader) {
        readOk = (*reader)([&](const char* data, size_t n) {
            call.body.append(data, n);
            return call.body.size() <= kMaxBody;
        });
    } else {
        call.body = request.body;
    }
    std::string contentType = request.get_header_value("Content-Type");
    if (readOk && contentType.rfind(kRenamedFormType, 0) == 0) {
        call.multipart = true;
        auto fields = FormBody::Parse(call.body, FormBody::Boundary(contentType));
        readOk = fields.has_value();
        if (fields) call.form = std::move(*fields);
    }
    // Every body is JSON or a form of JSON fields (and pictures): text nested
    // past the limit is refused here, before any route parses it.
    if (readOk && !call.multipart) readOk = platform::JsonDepthWithin(call.body);
    for (const auto& [name, value] : call.form) {
        if (!readOk) break;
        size_t first = value.find_first_not_of(" \t\r\n");
        if (first != std::string::npos && (value[first] == '{' || value[first] == '[')) readOk = platform::JsonDepthWithin(value);
    }

    // The signature of a form covers the compact JSON object of its fields.
    std::string signedText = call.body;
    if (call.multipart) {
        platform::JsonEscape::Fields fields;
        for (const auto& [name, value] : call.form) fields.emplace_back(name, value);
        signedText = platform::JsonEscape::CompactObject(fields);
    }

    RequestLogEntry entry{request.method, request.target, RequestGuard::Classify(request.headers), 0, {}};
    BackendReply reply;
    {
        std::lock_guard lock(mutex_);
        std::string bearer;
        HeaderSet expected = route.expect(request);
        std::optional<Refusal> refusal;
        if (!readOk) refusal = Refusal{400, "The request body could not be read."};
        int64_t nonceNow = options_.nonceClock ? options_.nonceClock() : call.now;
        if (!refusal) refusal = guard_->Check(expected, request.headers, signedText, nonceNow, bearer);
        if (!refusal && (expected == HeaderSet::Generic || expected == HeaderSet::Token)) {
            call.user = expected == HeaderSet::Token ? state_.UserForRefreshToken(bearer) : state_.UserForToken(bearer);
            if (!call.user) refusal = Refusal{RequestGuard::kUnauthorized, "Your session has expired. Please sign in again."};
        }
        if (refusal) {
            reply = BackendReply::Json(call, refusal->status, refusal->message);
            entry.refusal = refusal->message;
        } else {
            try {
                reply = route.handler(call);
            } catch (const platform::Json::exception&) {
                // A body field of another type than the handler reads; the
                // exception's text may quote the body, so it is not logged.
                reply = BackendReply::Json(call, 400, "The request has a field of the wrong type.");
                entry.refusal = "a field of the wrong type";
                RestoreLocked();
            } catch (const std::exception&) {
                reply = BackendReply::Json(call, 500, "Internal error.");
                entry.refusal = "internal error";
                RestoreLocked();
            }
            if (reply.changed && !SaveLocked()) {
                reply = BackendReply::Json(call, 503, "Your change could not be saved. Please try again.");
                entry.refusal = "the change was not saved";
            }
        }
    }

    if (reply.outsideLock) {
        try {
            std::exchange(reply.outsideLock, nullptr)(reply);
        } catch (const std::exception&) {
            reply = BackendReply::Bytes(500, "text/plain", "internal error");
        }
    }

    if (reply.status != 0) {
        entry.status = reply.status;  // long card pages are not parsed again for the log
    } else if (reply.contentType.rfind("application/json", 0) == 0) {
        platform::Json parsed;
        entry.status = platform::ParseJson(reply.body, parsed) && parsed.is_object() && parsed.contains("status") &&
                                       parsed["status"].is_number_integer()
                               ? parsed["status"].get<int>()
                               : reply.httpStatus;
    } else {
        entry.status = reply.httpStatus;
    }
    if (reply.contentType.rfind("image/", 0) != 0 && reply.contentType != "application/zip")
        ReplaceAll(reply.body, kBasePlaceholder, BaseUrl());
    response.status = reply.httpStatus;
    response.set_content(std::move(reply.body), reply.contentType.c_str());
    Record(std::move(entry));
}

void BackendServer::Record(RequestLogEntry entry) {
    entry.target = LoggedTarget(entry.target);  // query values may be e-mail addresses or passcodes
    if (options_.printLog) {
        std::printf("%s %s [%s] %d%s%s\n", entry.method.c_str(), entry.target.c_str(), HeaderSetName(entry.headerSet),
                    entry.status, entry.refusal.empty() ? "" : " refused: ", entry.refusal.c_str());
        std::fflush(stdout);
    }
    std::lock_guard lock(mutex_);
    if (!options_.stateDir.empty()) {
        // Owner-only, like the state beside it; a link in its place is not followed.
        const std::string path = options_.stateDir + "/requests.log";
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            const std::string line = entry.method + ' ' + entry.target + " [" + HeaderSetName(entry.headerSet) + "] " +
                                     std::to_string(entry.status) + (entry.refusal.empty() ? "" : " refused: ") +
                                     entry.refusal + '\n';
            for (size_t done = 0; done < line.size();) {
                ssize_t n = ::write(fd, line.data() + done, line.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::close(fd);
        }
    }
    log_.push_back(std::move(entry));
    if (log_.size() > kLogCapacity) log_.erase(log_.begin(), log_.begin() + (log_.size() - kLogCapacity));
}

std::vector<RequestLogEntry> BackendServer::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void BackendServer::ClearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

void BackendServer::WithState(const std::function<void(BackendState&)>& fn) {
    std::lock_guard lock(mutex_);
    fn(state_);
    SaveLocked();
}

bool BackendServer::SaveLocked() {
    if (!store_) return true;
    std::string error;
    if (store_->Save(state_, Now(), &error)) return true;
    std::fprintf(stderr, "qorv_backend: cannot save a change in %s: %s\n", options_.stateDir.c_str(), error.c_str());
    RestoreLocked();
    return false;
}

void BackendServer::RestoreLocked() {
    if (!store_) return;
    std::string error;
    if (!store_->Reload(state_, &error))
        std::fprintf(stderr, "qorv_backend: cannot reload the state in %s: %s\n", options_.stateDir.c_str(), error.c_str());
}

bool BackendServer::Start(int port, std::string* error) {
    if (thread_.joinable()) {
        if (error) *error = "already running";
        return false;
    }
    config_ = ServiceConfig::Load(options_.configPath, error);
    if (!config_) return false;
    guard_ = std::make_unique<RequestGuard>(config_->signingKey(), config_->appId(), options_.nonces);

    if (options_.stateDir.empty()) {
        if (!state_.LoadSeed(options_.seedDir, Now(), error)) return false;
    } else {
        if (!platform::Files::EnsureDirectory(options_.stateDir)) {
            if (error) *error = "cannot create " + options_.stateDir;
            return false;
        }
        store_ = StateStore::Open(options_.stateDir, options_.seedDir, Now(), state_, error);
        if (!store_) return false;
        if (options_.commitVeto) store_->SetCommitVeto(options_.commitVeto);
        if (!options_.nonces) guard_->SetNonceStore(std::make_shared<NonceTable>(store_->database()));
    }

    AccountRoutes::Register(*this);
    HomeRoutes::Register(*this);
    StoreRoutes::Register(*this);
    ShopRoutes::Register(*this);
    std::optional<std::string> receiptKey = PaymentRoutes::Register(*this, options_.stateDir, error);
    if (!receiptKey) return false;
    PurchaseRoutes::Register(*this, *receiptKey);
    InventoryRoutes::Register(*this);
    CoverRoutes::Register(*this);
    MediaRoutes::Register(*this);
    TradeRoutes::Register(*this);
    CardRoutes::Register(*this);
    SocialRoutes::Register(*this);
    SettingsRoutes::Register(*this);
    RewardRoutes::Register(*this);
    BattleRoutes::Register(*this);
    ContestRoutes::Register(*this, *receiptKey);
    HuntRoutes::Register(*this);

    // Bounded: a pool sized to the machine answers requests the gate has read
    // whole, within a time for each, from a bounded number of connections.
    ConnectionGate::Limits limits = options_.connections;
    limits.workers = static_cast<size_t>(options_.workers > 0 ? options_.workers : DefaultWorkers());
    limits.maxBodyBytes = kMaxBody;
    gate_ = std::make_unique<ConnectionGate>(
            limits, [this](httplib::Stream& stream, bool last, bool& closed) { server_.Answer(stream, last, closed); },
            [this](int status, const char* message) { return RefusalBody(status, message, Now()); },
            [](std::string_view contentType, std::string_view body) {
                // Every body is JSON or a form (whose fields Serve checks).
                return contentType.rfind(kFormType, 0) == 0 || platform::JsonDepthWithin(body);
            });
    server_.SetGate(gate_.get());
    // The server's own pool only hands accepted connections to the gate.
    server_.new_task_queue = [] { return new httplib::ThreadPool(2); };
    server_.set_payload_max_length(kMaxBody);
    server_.set_tcp_nodelay(true);  // a reply goes out in pieces; do not hold them back
    server_.set_keep_alive_max_count(limits.requestsPerConnection);
    server_.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.idleTime).count());
    // cpp-httplib's own form reader wants a line break after the closing
    // boundary, which the app does not send; the handlers read forms themselves.
    server_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        auto& headers = const_cast<httplib::Request&>(req).headers;  // the request is ours until routed
        auto it = headers.find("Content-Type");
        if (it != headers.end() && it->second.rfind(kFormType, 0) == 0)
            it->second = std::string(kRenamedFormType) + it->second.substr(kFormType.size());
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* message = res.status == 404 ? "No such endpoint." : "The request could not be read.";
        res.set_content(RefusalBody(res.status, message, Now()), "application/json");
        // Record masks the query; a path no route took may hold anything.
        Record({req.method, res.status == 404 ? LoggedUnknownTarget(req.target) : req.target,
                RequestGuard::Classify(req.headers), res.status, message});
    });

    server_.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listenSocket_ = sock;
    });
    int bound = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    // cpp-httplib listens with a backlog of 5: fifty apps connecting at once
    // would have most connections dropped and retried a second later.
    if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    port_ = bound;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs; wait for it.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void BackendServer::Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
    if (gate_) gate_->Stop();
}

bool BackendServer::running() const { return thread_.joinable() && server_.is_running(); }

}  // namespace backend
