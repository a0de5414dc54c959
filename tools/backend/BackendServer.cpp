#include "tools/backend/BackendServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/json/JsonEscape.h"
#include "tools/backend/FormBody.h"
#include "tools/backend/AccountRoutes.h"
#include "tools/backend/HomeRoutes.h"
#include "tools/backend/MediaRoutes.h"
#include "tools/backend/StoreRoutes.h"
#include "tools/backend/TradeRoutes.h"

namespace backend {
namespace {

constexpr size_t kLogCapacity = 10000;
constexpr size_t kMaxBody = 1 << 20;
constexpr int kWorkers = 4;
// Forms are renamed before routing so their raw body reaches the handlers.
constexpr std::string_view kFormType = "multipart/form-data";
constexpr std::string_view kRenamedFormType = "x-qorv-raw-multipart/form-data";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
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
    reply.httpStatus = status >= 100 && status < 600 ? status : 200;
    reply.body = platform::DumpJson(object);
    reply.changed = changed;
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
        if (!refusal) refusal = guard_->Check(expected, request.headers, signedText, bearer);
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
            } catch (const std::exception& e) {
                reply = BackendReply::Json(call, 500, "Internal error.");
                entry.refusal = e.what();
            }
            if (reply.changed) SaveLocked();
        }
    }

    if (reply.contentType.rfind("application/json", 0) == 0) {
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
    if (options_.printLog) {
        std::printf("%s %s [%s] %d%s%s\n", entry.method.c_str(), entry.target.c_str(), HeaderSetName(entry.headerSet),
                    entry.status, entry.refusal.empty() ? "" : " refused: ", entry.refusal.c_str());
        std::fflush(stdout);
    }
    std::lock_guard lock(mutex_);
    if (!options_.stateDir.empty()) {
        std::ofstream file(options_.stateDir + "/requests.log", std::ios::app);
        file << entry.method << ' ' << entry.target << " [" << HeaderSetName(entry.headerSet) << "] " << entry.status
             << (entry.refusal.empty() ? "" : " refused: ") << entry.refusal << '\n';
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

void BackendServer::SaveLocked() {
    if (options_.stateDir.empty()) return;
    if (!state_.Save(options_.stateDir + "/state.json"))
        std::fprintf(stderr, "qorv_backend: cannot save the state in %s\n", options_.stateDir.c_str());
}

bool BackendServer::Start(int port, std::string* error) {
    if (thread_.joinable()) {
        if (error) *error = "already running";
        return false;
    }
    config_ = ServiceConfig::Load(options_.configPath, error);
    if (!config_) return false;
    guard_ = std::make_unique<RequestGuard>(config_->signingKey(), config_->appId());

    std::string statePath = options_.stateDir.empty() ? std::string() : options_.stateDir + "/state.json";
    if (!statePath.empty() && !platform::Files::EnsureDirectory(options_.stateDir)) {
        if (error) *error = "cannot create " + options_.stateDir;
        return false;
    }
    bool loaded = !statePath.empty() && platform::Files::Exists(statePath) ? state_.Load(statePath, error)
                                                                           : state_.LoadSeed(options_.seedDir, Now(), error);
    if (!loaded) return false;
    SaveLocked();

    AccountRoutes::Register(*this);
    HomeRoutes::Register(*this);
    StoreRoutes::Register(*this);
    MediaRoutes::Register(*this);
    TradeRoutes::Register(*this);

    // Bounded: a few workers, short socket time-outs, small bodies.
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_.set_payload_max_length(kMaxBody);
    server_.set_read_timeout(5, 0);
    server_.set_write_timeout(5, 0);
    server_.set_keep_alive_max_count(100);
    server_.set_keep_alive_timeout(1);  // also how long Stop waits for an idle connection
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
        platform::Json body = {{"status", res.status}, {"message", message}};
        res.set_content(platform::DumpJson(body), "application/json");
        Record({req.method, req.target, RequestGuard::Classify(req.headers), res.status, message});
    });

    int bound = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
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
}

bool BackendServer::running() const { return thread_.joinable() && server_.is_running(); }

}  // namespace backend
