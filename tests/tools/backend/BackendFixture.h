#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/Files.h"
#include "platform/json/Json.h"
#include "tools/backend/BackendServer.h"

namespace backendtest {

// The header set a request carries, built the way the app builds it.
enum class Set { Token, Login, Generic, Basic, None, Headerless };

struct Sent {
    int httpStatus = 0;
    std::string body;
    platform::Json json;  // the reply as JSON, null when it is not JSON
    int Status() const { return json.is_object() && json.contains("status") ? json["status"].get<int>() : -1; }
};

// A local backend on a free port with a clock the test moves, and a client
// that signs requests as the app does: MD5 of the Authorization value, the
// signing key, the nonce and the body (a form's compact JSON object).
class BackendFixture : public ::testing::Test {
public:
    static constexpr int64_t kStart = 1798200000;  // Unix seconds

protected:
    void SetUp() override;
    void TearDown() override;
    // Starts (or restarts) the server; stateDir empty keeps nothing on disk.
    void StartServer(const std::string& stateDir = "");

public:
    struct Request {
        std::string method = "GET";
        std::string path;  // with the query
        Set set = Set::Generic;
        std::string body;
        std::vector<std::pair<std::string, std::string>> form;  // sent as multipart when not empty
        std::string token;                                     // the bearer
        std::optional<std::string> nonce;                      // a fresh one when empty
        std::optional<std::string> signature;                  // the right one when empty
        std::string appId;                                     // the configured one when empty
    };
    // A request's headers and body, signed as the app signs them.
    struct Prepared {
        httplib::Headers headers;
        std::string body;
        std::string contentType;
    };
    Prepared Prepare(const Request& request) const;
    // Sends on a client of the caller's (which may keep its connection alive).
    Sent SendOn(httplib::Client& client, const Request& request) const;

protected:
    Sent Send(const Request& request);

    Sent Get(const std::string& path, const std::string& token, Set set = Set::Generic);
    // A JSON request with the generic header set; no body when body is null.
    Sent Call(const std::string& method, const std::string& path, const std::string& token,
              const platform::Json& body = nullptr);
    Sent PostJson(const std::string& path, const platform::Json& body, const std::string& token, Set set = Set::Generic);
    Sent SendForm(const std::string& method, const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& form, const std::string& token);

    // Signs in as a new guest and returns the session token.
    std::string NewGuest(const std::string& guestId);
    // The id of the user's n-th copy that nothing holds (counted from 1); empty when there is none.
    std::string FreeCopy(const std::string& userId, size_t n = 1) {
        std::string id;
        server_->WithState([&](backend::BackendState& state) {
            size_t seen = 0;
            for (const auto& copy : state.cards.CopiesOf(userId))
                if (copy.lockKind.empty() && ++seen == n && id.empty()) id = copy.id;
        });
        return id;
    }
    // n new copies of catalogue cards for the user of a session; their ids.
    std::vector<std::string> GiveCopies(const std::string& token, size_t n) {
        std::vector<std::string> ids;
        server_->WithState([&](backend::BackendState& state) {
            backend::UserAccount* user = state.UserForToken(token);
            if (!user || state.cards.metas.empty()) return;
            auto& copies = state.cards.owned[user->Id()];
            for (size_t i = 0; i < n; ++i) {
                backend::CardCopy copy;
                copy.id = backend::BackendState::NewId();
                copy.metaId = state.cards.metas[(copies.size() + i) % state.cards.metas.size()].id;
                copy.source = "pack";
                ids.push_back(copy.id);
                copies.push_back(copy);
            }
        });
        return ids;
    }
    // A nonce stamped with the test's clock.
    std::string NewNonce() const;

public:
    // What a user holds, as the backend keeps it: a test compares it before and after.
    struct Holdings {
        int64_t coins = 0;
        int64_t packsScore = 0;   // the record's packs count
        size_t unopenedPacks = 0;
        size_t copies = 0;
        int64_t vipEnd = 0;
        size_t claims = 0;        // achievement rules claimed and promo codes redeemed
        bool operator==(const Holdings&) const = default;
    };
    Holdings HoldingsOf(const std::string& userId);
    // Every coin of every account, for conservation checks.
    static int64_t AllCoins(backend::BackendState& state);
    int64_t AllCoins();
    // Every copy, owned or sealed in a pack, has one place only; the ids of any that do not.
    static std::vector<std::string> CopiesInTwoPlaces(const backend::BackendState& state);
    std::vector<std::string> CopiesInTwoPlaces();

protected:

    std::atomic<int64_t> now_{kStart};
    std::unique_ptr<backend::BackendServer> server_;
    std::filesystem::path tempDir_;
    std::string signingKey_;
    std::string appId_;

    // Seeded sessions (tools/seed/users.json).
    static constexpr const char* kDemoToken = "seed-demo-token";
    static constexpr const char* kGuestToken = "seed-guest-token";
    static constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
    static constexpr const char* kGuestUserId = "5f1a0c0de0000000000000b1";
};

}  // namespace backendtest
