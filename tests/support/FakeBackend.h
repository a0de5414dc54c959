#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/AppConfig.h"
#include "net/EHeaderType.h"
#include "platform/json/Json.h"

namespace test {

// One request as the backend received it.
struct FakeRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // path and query as sent
    // As sent, in order, the client library's own headers included.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // the raw bytes

    // First header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    // The names of the backend's own headers (signature, nonce, ...) in the order sent.
    std::vector<std::string> BackendHeaderNames() const;
    // The text fields of a multipart body, in order; empty for other bodies.
    std::vector<std::pair<std::string, std::string>> FormFields() const;
};

// A scripted reply: the envelope {"status", "message", "timestamp", "data"},
// or a raw body, with an HTTP status, a delay or a dropped connection.
struct FakeReply {
    int httpStatus = 200;
    std::optional<int> status = 200;  // none: the envelope has no status
    std::string message = "OK";
    platform::Json timestamp;         // null: absent; any JSON type otherwise
    std::optional<platform::Json> data;
    std::optional<std::string> raw;   // replaces the envelope
    std::string contentType = "application/json";
    double delaySeconds = 0;
    bool dropConnection = false;      // closes the connection without an answer
    std::vector<std::pair<std::string, std::string>> headers;  // extra reply headers

    std::string Body() const;

    static FakeReply Ok(platform::Json data = nullptr);
    static FakeReply Status(int status, std::string message);
    static FakeReply Raw(int httpStatus, std::string body, std::string contentType = "application/json");
    static FakeReply Dropped();
    // Answers only after the delay (or when the backend stops).
    static FakeReply Silent(double delaySeconds);
};

// The backend for client tests: an HTTP server on 127.0.0.1 and a free port
// with scripted replies per method and path and a log of every request.
// Unscripted routes answer HTTP 404 with a plain-text body. Scripts run on the
// server's own threads.
class FakeBackend {
public:
    using Script = std::function<FakeReply(const FakeRequest&)>;

    FakeBackend();
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    bool Running() const;
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path = {}) const;

    void On(const std::string& method, const std::string& path, FakeReply reply);
    void On(const std::string& method, const std::string& path, Script script);

    std::vector<FakeRequest> Requests() const;
    size_t RequestCount() const;
    // The last request; fails the test when there is none.
    FakeRequest Last() const;
    // The last request to one route; the app may have sent others since.
    FakeRequest LastTo(const std::string& method, const std::string& path) const;
    size_t CountTo(const std::string& method, const std::string& path) const;

    // Stops answering; replies still waiting out a delay give up at once.
    void Stop();

    // The backend's checks. The names of the set's headers in order.
    static std::vector<std::string> HeaderSetNames(EHeaderType type);
    // 36 characters of UUID (lower-case hex, 8-4-4-4-12) followed by decimal digits.
    static bool IsNonce(const std::string& nonce);
    // The body text the signature covers: the body itself, or for a multipart
    // body the compact JSON object of its text fields.
    static std::string SignedText(const FakeRequest& request);
    // MD5 over the Authorization value, the signing key, the nonce and SignedText.
    static std::string ExpectedSignature(const FakeRequest& request, const std::string& signingKey);
    // The request carries exactly the set's headers in order, an app id, a
    // nonce of the right form and a signature that checks out.
    static ::testing::AssertionResult CheckHeaderSet(const FakeRequest& request, EHeaderType type,
                                                     const std::string& signingKey, const std::string& appId);
    // The same with the key and app id of the loaded configuration.
    static ::testing::AssertionResult CheckHeaderSet(const FakeRequest& request, EHeaderType type);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Points every configured address of config at base (the fake backend's
// Url()), each service under a path of its own so routes tell them apart.
// An empty address stays empty, so what the app skips without one it still skips.
void PointConfigAt(AppConfig& config, const std::string& base);

}  // namespace test
