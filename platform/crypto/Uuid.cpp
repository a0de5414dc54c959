/*
 * Builds a UUID from 16 random bytes, falling back to std::random_device when OpenSSL's generator
 * fails.
 */
#include "platform/crypto/Uuid.h"

#include <cstdint>
#include <random>

#include <openssl/rand.h>

namespace platform {

std::string Uuid::NewV4() {
    uint8_t b[16];
    if (RAND_bytes(b, sizeof(b)) != 1) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<uint8_t>(rd());
    }
    // Version and variant overwrite fixed bits: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 0xF];
    }
    return out;
}

}  // namespace platform
