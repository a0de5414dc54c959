#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Two-key Triple-DES (EDE with keys K1, K2, K1) in ECB mode with PKCS#7 padding.
// The key is 16 bytes: bytes 0-7 are K1, bytes 8-15 are K2.
class TripleDes {
public:
    static constexpr size_t kKeySize = 16;
    static constexpr size_t kBlockSize = 8;

    // Nothing when the key is not 16 bytes.
    static std::optional<std::string> EncryptEcb(std::string_view key, std::string_view plain);
    // Nothing when the key is not 16 bytes, the length is not a whole number of
    // blocks, or the padding is not valid.
    static std::optional<std::string> DecryptEcb(std::string_view key, std::string_view cipher);
};

}  // namespace platform
