#pragma once

#include <string>
#include <string_view>

namespace backend {

// Session tokens are kept as digests, never in clear: the bearer a client sends
// is digested and looked up. A digest reads "sha256:" and 64 hex digits.
class SessionDigest {
public:
    static std::string Of(std::string_view token);
    static bool IsDigest(std::string_view text);
    // The digest of a token kept in clear by an older backend; a digest as it is.
    static std::string Kept(std::string_view text);
};

}  // namespace backend
