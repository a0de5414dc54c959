#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

// One request as the server received it.
struct LoggedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // raw bytes, multipart bodies included

    // First header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    double delaySeconds = 0;  // the server waits this long before answering

    static LoopbackReply Of(int status, std::string body, std::string contentType = "application/json",
                            double delaySeconds = 0) {
        LoopbackReply r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        r.delaySeconds = delaySeconds;
        return r;
    }
};

// An HTTP server on 127.0.0.1 and a free port, answering scripted routes on its
// own threads and logging every request. Unscripted routes answer 404.
class LoopbackServer {
public:
    using Handler = std::function<LoopbackReply(const LoggedRequest&)>;

    LoopbackServer();
    // HTTPS with the given certificate and key files.
    LoopbackServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void On(const std::string& method, const std::string& path, Handler handler);
    void On(const std::string& method, const std::string& path, LoopbackReply reply);

    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path) const;

    std::vector<LoggedRequest> Requests() const;
    size_t RequestCount() const;

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool tls_ = false;
};

}  // namespace test
