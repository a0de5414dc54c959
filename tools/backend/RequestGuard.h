#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include <httplib.h>

namespace backend {

// The header sets the app sends. Headerless is a request with none of the
// app's headers (the teams list, downloads, the connectivity probe); None is
// the three-header set of that name.
enum class HeaderSet { None, Token, Login, Generic, Basic, Headerless, Unknown };

const char* HeaderSetName(HeaderSet set);

// Why a request was turned away: the status and message of the reply.
struct Refusal {
    int status = 0;
    std::string message;
};

// The nonces used within the window. A nonce carries its time and one from
// outside the window is refused anyway, so older ones need not be kept.
class NonceStore {
public:
    static constexpr int64_t kWindow = 600;  // seconds either side of the server's clock

    enum class Seen {
        New,          // remembered now
        Before,       // a replay
        Unavailable,  // the store could neither record nor look it up
    };

    virtual ~NonceStore() = default;
    // Whether the nonce was remembered before. seconds is the nonce's time;
    // entries whose time is before now - kWindow are forgotten.
    virtual Seen Remember(const std::string& nonce, int64_t seconds, int64_t now) = 0;
};

class MemoryNonceStore : public NonceStore {
public:
    Seen Remember(const std::string& nonce, int64_t seconds, int64_t now) override;
    size_t size() const { return seen_.size(); }
    bool Contains(const std::string& nonce) const { return seen_.count(nonce) > 0; }

private:
    std::unordered_set<std::string> seen_;
    std::multimap<int64_t, std::string> byTime_;
};

// Checks what the real backend checks before an endpoint runs: the header set
// of the endpoint, the app id, the nonce's form and freshness and the request
// signature. The bearer token itself is checked against the sessions by the
// caller.
class RequestGuard {
public:
    static constexpr int kMalformed = 400;       // wrong header set, app id or nonce form
    static constexpr int kUnauthorized = 401;    // unknown bearer token (the app logs out)
    static constexpr int kForbidden = 403;       // wrong signature, stale or reused nonce
    static constexpr int kUnavailable = 503;     // the nonces cannot be stored or read

    // nonces: where used nonces are kept; in memory when null.
    RequestGuard(std::string signingKey, std::string appId, std::shared_ptr<NonceStore> nonces = nullptr);
    void SetNonceStore(std::shared_ptr<NonceStore> nonces);

    // Which set the headers form; Unknown when they match none exactly.
    static HeaderSet Classify(const httplib::Headers& headers);

    // Checks a request against the set its endpoint expects. signedText is the
    // text the signature covers (the body, or a form's compact JSON); now is
    // the server's clock in Unix seconds. On success bearer holds the token of
    // the Authorization header (empty for sets without one). Not thread-safe:
    // the server serializes calls.
    std::optional<Refusal> Check(HeaderSet expected, const httplib::Headers& headers, const std::string& signedText,
                                 int64_t now, std::string& bearer);

    // MD5 of authorization, signing key, nonce and body, as the app computes it.
    static std::string Sign(std::string_view authorization, std::string_view signingKey, std::string_view nonce,
                            std::string_view body);
    // A UUID in its 36-character lower-case form followed by Unix seconds.
    static bool IsNonceWellFormed(std::string_view nonce);
    // The nonce's time as Unix seconds when it lies within the window of now;
    // none when it is stale or too far ahead.
    static std::optional<int64_t> FreshNonceTime(std::string_view nonce, int64_t now);

private:
    std::string signingKey_;
    std::string appId_;
    std::shared_ptr<NonceStore> nonces_;
};

}  // namespace backend
