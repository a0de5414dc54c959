/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the length,
 * alphabet and padding checks around them.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace platform {

std::string Base64::Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Keeps the encoded length within int: the largest input allowed, 1610612733 bytes, becomes
    // 2147483644 characters.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 4 * 3)) return {};
    // Four characters for each started group of three bytes: 4 bytes give 8. The encoder's closing
    // NUL lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    // Checked here because the block decoder itself tolerates white space around the text.
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              c == '='))
            return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts padding as zero bytes: take them off again.
    size_t padding = 0;
    // "TQ==" decodes to 3 bytes, 2 of them padding, which leaves 1.
    if (text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    // "=" anywhere but the last two places is no Base64.
    if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos) return std::nullopt;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace platform
