#include "support/LoopbackServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <thread>

#include <httplib.h>

namespace test {
namespace {
// Put in front of a multipart content type before httplib reads the body, and taken off again when
// Serve logs the headers.
const char kHidden[] = "x-raw-";

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep negative char values away from tolower, where they are undefined.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::string LoggedRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (SameName(k, name)) return v;
    return {};
}

bool LoggedRequest::HasHeader(const std::string& name) const {
    for (const auto& h : headers)
        if (SameName(h.first, name)) return true;
    return false;
}

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<LoggedRequest> log;

    void Serve(const httplib::Request& req, httplib::Response& res, const std::string& body) {
        LoggedRequest logged;
        logged.method = req.method;
        logged.path = req.path;
        logged.target = req.target;
        // A value held as "x-raw-multipart/form-data; boundary=b" is logged as
        // "multipart/form-data; boundary=b", the way the client sent it.
        for (const auto& [k, v] : req.headers)
            logged.headers.emplace_back(k, v.rfind(kHidden, 0) == 0 ? v.substr(std::string(kHidden).size()) : v);
        logged.body = body;
        Handler handler;
        {
            // The handler is copied out and called after the lock is released, so it can itself
            // call On or Requests without deadlock, and a slow one doesn't hold up other requests.
            // Logging comes first, so the request is already visible while its handler runs.
            std::lock_guard lock(mutex);
            log.push_back(logged);
            // The key is the exact method and the path without its query, so "/a?x=1" finds the
            // route "/a".
            auto it = routes.find({req.method, req.path});
            if (it != routes.end()) handler = it->second;
        }
        LoopbackReply reply;
        if (handler) {
            reply = handler(logged);
        } else {
            reply.status = 404;
            reply.body = "not scripted";
            reply.contentType = "text/plain";
        }
        if (reply.delaySeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(reply.delaySeconds));
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers) res.set_header(k, v);
        res.set_content(reply.body, reply.contentType);
    }

    void Start(LoopbackServer& owner) {
        auto plain = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res, req.body); };
        // httplib parses multipart bodies into parts and drops the raw bytes; the
        // log needs them as sent, so the content type is hidden from it until the
        // handler runs.
        server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            // httplib passes the request as const, but the header has to change here, before the
            // body is read, to have any effect on parsing.
            auto& headers = const_cast<httplib::Request&>(req).headers;
            auto it = headers.find("Content-Type");
            if (it != headers.end() && it->second.rfind("multipart/form-data", 0) == 0) it->second.insert(0, kHidden);
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server->Get(".*", plain);
        server->Post(".*", plain);
        server->Put(".*", plain);
        server->Patch(".*", plain);
        server->Delete(".*", plain);
        // One request per connection, so stopping never waits for an idle keep-alive.
        server->set_keep_alive_max_count(1);
        // The accept loop wakes at least every 50 ms, so a stop is noticed quickly even when no
        // client connects.
        server->set_idle_interval(0, 50000);
        owner.port_ = server->bind_to_any_port("127.0.0.1");
        if (owner.port_ <= 0) {
            // Port 0 marks a failed bind; no thread is started, so Stop has nothing to join.
            owner.port_ = 0;
            return;
        }
        // Listening blocks, hence the separate thread. Waiting for it to run matters because
        // httplib's stop does nothing on a server that isn't running yet, and the join in Stop
        // would then never return.
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<httplib::Server>();
    impl_->Start(*this);
}

LoopbackServer::LoopbackServer(const std::string& certFile, const std::string& keyFile)
    : impl_(std::make_unique<Impl>()), tls_(true) {
    impl_->server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    // With an unusable certificate or key nothing is bound and no thread starts.
    if (impl_->server->is_valid()) impl_->Start(*this);
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Stop() {
    // The joinable check makes a second call harmless, such as the destructor's after an explicit
    // Stop.
    if (impl_->thread.joinable()) {
        impl_->server->stop();
        impl_->thread.join();
    }
}

void LoopbackServer::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(handler);
}

void LoopbackServer::On(const std::string& method, const std::string& path, LoopbackReply reply) {
    // The reply is captured by value and copied out for each request, so it can be served any
    // number of times.
    On(method, path, [reply](const LoggedRequest&) { return reply; });
}

std::string LoopbackServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoggedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy made under the lock, so later requests don't change what the caller holds.
    return impl_->log;
}

size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log.size();
}

}  // namespace test
