#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "platform/json/Json.h"
#include "tools/backend/ConnectionGate.h"
#include "tools/backend/BackendState.h"
#include "tools/backend/RequestGuard.h"
#include "tools/backend/ServiceConfig.h"

namespace backend {

// The JSON type a reply gives its `timestamp`: text of Unix seconds, a 32-bit
// number of seconds, or a 64-bit number of milliseconds.
enum class Stamp { Text, Int32, Int64 };

// One request as an endpoint handler sees it, after the header checks.
struct BackendCall {
    const httplib::Request& request;
    std::string body;                                          // raw body text
    std::vector<std::pair<std::string, std::string>> form;     // multipart fields, in order
    bool multipart = false;
    UserAccount* user = nullptr;                               // the bearer's account
    BackendState& state;
    int64_t now = 0;                                           // Unix seconds
    Stamp stamp = Stamp::Text;
    std::string base;                                          // http://127.0.0.1:port

    std::string Capture(size_t i) const;
    std::string Query(const char* name) const;
    // {status, message, timestamp} with the route's time-stamp type.
    platform::Json Envelope(int status, const std::string& message) const;
};

struct BackendReply {
    int httpStatus = 200;
    std::string contentType = "application/json";
    std::string body;
    bool changed = false;  // the state changed and is saved
    int status = 0;        // the body's status, for the log; 0: read it from the body
    // Work that needs no state (drawing a picture) runs here, after the state's
    // lock is let go, so other requests are not kept waiting for it. It may
    // change the reply; it must not touch the state.
    std::function<void(BackendReply&)> outsideLock;

    // The envelope of the call merged with fields; HTTP status follows status.
    static BackendReply Json(const BackendCall& call, int status, const std::string& message,
                             const platform::Json& fields = platform::Json::object(), bool changed = false);
    static BackendReply Bytes(int httpStatus, std::string contentType, std::string body);
};

struct RequestLogEntry {
    std::string method;
    std::string target;   // as LoggedTarget gives it: no query values
    HeaderSet headerSet = HeaderSet::Unknown;
    int status = 0;       // the reply's status (HTTP status for non-JSON replies)
    std::string refusal;  // why the checks turned it away; empty when they passed
};

// The local backend: a cpp-httplib server on 127.0.0.1 with its state in
// memory, seeded from JSON files and kept in a database in the state folder
// when one is given.
class StateStore;

class BackendServer {
public:
    struct Options {
        std::string configPath = QORV_BACKEND_DEFAULT_CONFIG;
        std::string seedDir = QORV_BACKEND_SEED_DIR;
        std::string stateDir;            // empty: nothing is saved
        std::function<int64_t()> clock;  // Unix seconds; the system clock when empty
        std::function<bool()> commitVeto;  // tests: false makes the next write of the state fail
        bool printLog = false;           // one line per request on standard output
        std::shared_ptr<NonceStore> nonces;     // used nonces; kept in memory when empty
        std::function<int64_t()> nonceClock;    // what nonce times are held to; clock when empty
        int workers = 0;                        // request threads; 0 sizes the pool to the machine
        ConnectionGate::Limits connections;     // time, size and number bounds (workers and body are set above)
    };
    using Handler = std::function<BackendReply(BackendCall&)>;
    using Expect = std::function<HeaderSet(const httplib::Request&)>;

    explicit BackendServer(Options options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Loads the configuration and the state (the saved one in the state folder,
    // else the seed), binds 127.0.0.1:port (0 picks a free port) and serves on
    // a thread of its own.
    bool Start(int port = 0, std::string* error = nullptr);
    void Stop();
    bool running() const;

    int port() const { return port_; }
    std::string BaseUrl() const;
    const ServiceConfig& config() const { return *config_; }

    // Endpoints. pattern is a regular expression over the path.
    void Add(const std::string& method, const std::string& pattern, Expect expect, Stamp stamp, Handler handler);
    void Add(const std::string& method, const std::string& pattern, HeaderSet expect, Stamp stamp, Handler handler);

    // Where used nonces are kept (for instance a database, so that they
    // survive a restart); null puts back the in-memory store.
    void SetNonceStore(std::shared_ptr<NonceStore> nonces);

    // The request target as the log shows it: the path, and of the query only
    // parameter names, with values replaced unless they are known to be harmless.
    static std::string LoggedTarget(const std::string& target);
    // The path of a request no route took, as logged: segments of letters, '-'
    // and '_' kept, every other segment (ids, addresses, codes) masked; the
    // query as LoggedTarget gives it.
    static std::string LoggedUnknownTarget(const std::string& target);
    // The pool size used when Options::workers is 0.
    static int DefaultWorkers();

    std::vector<RequestLogEntry> Log() const;
    void ClearLog();
    // Runs fn on the state under the server's lock (for tests and saving).
    void WithState(const std::function<void(BackendState&)>& fn);
    int64_t Now() const;

    // Regular-expression text matching path literally.
    static std::string Literal(const std::string& path);

private:
    struct Route;
    void Serve(const Route& route, const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader* reader);
    void Record(RequestLogEntry entry);
    // Commits the request's changes; on failure puts back what the database
    // holds and returns false.
    bool SaveLocked();
    // Drops uncommitted changes from memory.
    void RestoreLocked();

    Options options_;
    std::optional<ServiceConfig> config_;
    std::unique_ptr<RequestGuard> guard_;
    BackendState state_;
    std::unique_ptr<StateStore> store_;  // null without a state folder
    mutable std::mutex mutex_;  // guard, state and log
    std::vector<RequestLogEntry> log_;
    std::vector<std::unique_ptr<Route>> routes_;
    GatedServer server_;
    std::unique_ptr<ConnectionGate> gate_;  // reads each request whole before a worker answers it
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;  // the listening socket, for its backlog
};

}  // namespace backend
