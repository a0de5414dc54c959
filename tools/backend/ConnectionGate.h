#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

namespace backend {

// Reads each request whole, on one thread for every connection, before a
// worker sees it: a client that sends its headers or body slowly holds no
// worker, only its place in the gate. A request gets a fixed time for its
// headers and body together; an idle kept-alive connection a fixed time for
// its next request; one client address a fixed number of connections; the
// head a fixed size and number of header lines. Past a bound the connection is
// answered (where it still can be) and closed.
class ConnectionGate {
public:
    struct Limits {
        std::chrono::milliseconds requestTime{10000};  // head and body, from the first byte
        std::chrono::milliseconds idleTime{5000};      // between requests on one connection
        std::chrono::milliseconds writeTime{5000};     // a reply's writing may stall this long
        size_t maxHeadBytes = 64 * 1024;
        size_t maxHeaderLines = 100;
        size_t maxBodyBytes = 1 << 20;  // a longer body is read and dropped, and the head passed on alone
        size_t perAddress = 512;
        size_t maxConnections = 4096;
        size_t requestsPerConnection = 100;
        size_t workers = 64;
    };
    // Answers one request read whole from stream; sets closed when the
    // connection must not be kept (the client asked, or the reply said so).
    // last is true on the connection's last allowed request.
    using Serve = std::function<void(httplib::Stream& stream, bool last, bool& closed)>;
    // The body of a refusal the gate sends itself.
    using Refusal = std::function<std::string(int status, const char* message)>;
    // Whether a body may be passed on at all (whatever the method: a server
    // that ignores a GET's body still had it sent); refused 400 when not.
    using BodyCheck = std::function<bool(std::string_view contentType, std::string_view body)>;

    ConnectionGate(Limits limits, Serve serve, Refusal refusal, BodyCheck check = {});
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes over an accepted connection (any thread).
    void Adopt(int fd);
    // Closes every connection and waits for the requests being answered.
    void Stop();

private:
    struct Connection;
    enum class Head { Incomplete, Complete, TooLarge };

    void Loop();
    void Work();
    // Reads what arrived; false when the connection is gone or refused.
    bool ReadFrom(Connection& c);
    // Whether the buffer holds a whole request; the head is parsed once.
    bool Whole(Connection& c);
    Head ParseHead(Connection& c);
    void Watch(std::unique_ptr<Connection> c);
    void Answer(std::unique_ptr<Connection> c);
    void Refuse(Connection& c, int status, const char* reason, const char* message);
    void Close(std::unique_ptr<Connection> c);

    Limits limits_;
    Serve serve_;
    Refusal refusal_;
    BodyCheck check_;
    int epoll_ = -1;
    int wake_ = -1;  // an eventfd that wakes the loop for adopted connections and for Stop

    std::mutex mutex_;  // the fields below
    bool stopping_ = false;
    std::vector<std::unique_ptr<Connection>> adopted_;  // waiting for the loop to take them
    std::map<std::string, size_t> perAddress_;
    size_t open_ = 0;
    std::deque<std::unique_ptr<Connection>> ready_;  // whole requests waiting for a worker
    std::condition_variable readyChanged_;

    std::map<int, std::unique_ptr<Connection>> watched_;  // loop thread only
    std::thread loop_;
    std::vector<std::thread> workers_;
};

// cpp-httplib's server with its connections handed to a gate: its own accept
// loop and handlers stay, its per-connection reading is replaced.
class GatedServer : public httplib::Server {
public:
    void SetGate(ConnectionGate* gate) { gate_ = gate; }
    // Answers one request read whole (see ConnectionGate::Serve).
    void Answer(httplib::Stream& stream, bool last, bool& closed);

private:
    bool process_and_close_socket(socket_t sock) override;
    ConnectionGate* gate_ = nullptr;
};

}  // namespace backend
