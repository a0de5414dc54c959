#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/json/Json.h"

namespace backend {

class BackendServer;
class BackendState;
struct UserAccount;

// The card hunt: the user's consumables, the covers store with the free-cover
// period, claiming and spending covers, the venues near a position, the hunt's
// settings, and a static-map service drawing streets for the hunt's map.
class HuntRoutes {
public:
    static constexpr double kMetresPerDegree = 111320;
    static constexpr int kMaxMapSize = 1280;
    static constexpr int kMaxZoom = 21;

    static void Register(BackendServer& server);

    // The user's cover counts: the record's "combo", the one place they are kept.
    static platform::Json& Covers(UserAccount& user);
    // Seconds until the user may claim free covers again; 0 when they may now.
    static int64_t SecondsToClaim(const BackendState& state, const std::string& userId, int64_t now);
    // A decimal number as a path or query gives it: digits with an optional
    // sign and fraction, nothing else (no exponent, no spaces, no "nan").
    static std::optional<double> StrictNumber(std::string_view text);
};

}  // namespace backend
