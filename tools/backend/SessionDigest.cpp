#include "tools/backend/SessionDigest.h"

#include "platform/crypto/Hmac.h"

namespace backend {
namespace {
constexpr std::string_view kPrefix = "sha256:";
// A fixed label, not a secret: tokens are long and random, so a plain digest
// is enough that a copy of the database cannot be used to sign in.
constexpr std::string_view kLabel = "qorv-session-token";
}  // namespace

std::string SessionDigest::Of(std::string_view token) {
    return std::string(kPrefix) + platform::Hmac::Sha256Hex(kLabel, token);
}

bool SessionDigest::IsDigest(std::string_view text) {
    if (text.size() != kPrefix.size() + 64 || text.substr(0, kPrefix.size()) != kPrefix) return false;
    for (char c : text.substr(kPrefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string SessionDigest::Kept(std::string_view text) {
    if (text.empty() || IsDigest(text)) return std::string(text);
    return Of(text);
}

}  // namespace backend
