/*
 * Computes keyed SHA-256 digests as hex text and compares texts, both through OpenSSL.
 */
#include "platform/crypto/Hmac.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {

std::string Hmac::Sha256Hex(std::string_view key, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    static const unsigned char kEmpty = 0;
    // An empty view may hold a null pointer; this gives HMAC a valid one, and the length of 0
    // keeps it unread.
    const unsigned char* data = bytes.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(bytes.data());
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data, bytes.size(), digest, &length)) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

bool Hmac::SameText(std::string_view a, std::string_view b) {
    // Differing lengths return at once, so just the content is compared in constant time.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace platform
