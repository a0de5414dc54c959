/*
 * Computes MD5 digests with OpenSSL's one-shot call and writes them as hex, each byte's high half
 * first, so 0x3F becomes "3f".
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

namespace platform {

std::array<uint8_t, 16> Md5::Digest(std::string_view bytes) {
    std::array<uint8_t, 16> out{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_md5(), nullptr);
    return out;
}

std::string Md5::Hex(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    auto digest = Digest(bytes);
    std::string out;
    out.reserve(32);
    for (uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

}  // namespace platform
