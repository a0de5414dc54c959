#include "tools/backend/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace backend {
namespace {

constexpr int kIterations = 10000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kDigestBytes = 32;

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string Derive(const std::string& password, const std::string& salt) {
    unsigned char digest[kDigestBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), sizeof digest, digest) != 1)
        return {};
    return Hex(digest, sizeof digest);
}

}  // namespace

PasswordHash::Stored PasswordHash::Make(const std::string& password) {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) return {};
    Stored stored;
    stored.salt = Hex(salt, sizeof salt);
    stored.digest = Derive(password, stored.salt);
    return stored;
}

bool PasswordHash::Matches(const std::string& password, const Stored& stored) {
    if (stored.salt.empty() || stored.digest.empty()) return false;
    std::string digest = Derive(password, stored.salt);
    return digest.size() == stored.digest.size() &&
           CRYPTO_memcmp(digest.data(), stored.digest.data(), digest.size()) == 0;
}

}  // namespace backend
