#pragma once

#include <cstddef>
#include <deque>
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

// Nonces seen so far. Bounded: past the capacity the oldest are forgotten (a
// nonce carries its time, so an old one is stale anyway).
class NonceRegistry {
public:
    explicit NonceRegistry(size_t capacity = 100000) : capacity_(capacity) {}
    // False when the nonce was seen before.
    bool Remember(const std::string& nonce);
    size_t size() const { return order_.size(); }

private:
    size_t capacity_;
    std::deque<std::string> order_;
    std::unordered_set<std::string> seen_;
};

// Checks what the real backend checks before an endpoint runs: the header set
// of the endpoint, the app id, the nonce's form and freshness and the request
// signature. The bearer token itself is checked against the sessions by the
// caller.
class RequestGuard {
public:
    static constexpr int kMalformed = 400;       // wrong header set, app id or nonce form
    static constexpr int kUnauthorized = 401;    // unknown bearer token (the app logs out)
    static constexpr int kForbidden = 403;       // wrong signature or reused nonce

    RequestGuard(std::string signingKey, std::string appId);

    // Which set the headers form; Unknown when they match none exactly.
    static HeaderSet Classify(const httplib::Headers& headers);

    // Checks a request against the set its endpoint expects. signedText is the
    // text the signature covers (the body, or a form's compact JSON). On
    // success bearer holds the token of the Authorization header (empty for
    // sets without one). Not thread-safe: the server serializes calls.
    std::optional<Refusal> Check(HeaderSet expected, const httplib::Headers& headers, const std::string& signedText,
                                 std::string& bearer);

    // MD5 of authorization, signing key, nonce and body, as the app computes it.
    static std::string Sign(std::string_view authorization, std::string_view signingKey, std::string_view nonce,
                            std::string_view body);
    // A UUID in its 36-character lower-case form followed by Unix seconds.
    static bool IsNonceWellFormed(std::string_view nonce);

private:
    std::string signingKey_;
    std::string appId_;
    NonceRegistry nonces_;
};

}  // namespace backend
