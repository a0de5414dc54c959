/*
 * Encrypts and decrypts through OpenSSL's cipher interface. Both public calls share Run, where the
 * direction is one flag plus a length check.
 */
#include "platform/crypto/TripleDes.h"

#include <memory>

#include <openssl/evp.h>

namespace platform {
namespace {

std::optional<std::string> Run(bool encrypt, std::string_view key, std::string_view input) {
    if (key.size() != TripleDes::kKeySize) return std::nullopt;
    // Plain text may have any length, as padding fills it up: 5 bytes become 8, and 8 become 16.
    if (!encrypt && input.size() % TripleDes::kBlockSize != 0) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1) return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // Padding adds 1 to 8 bytes, so one spare block is always enough room.
    std::string out(input.size() + TripleDes::kBlockSize, '\0');
    int len = 0;
    int total = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    total = len;
    // Writes the last block behind what the update produced. When decrypting, this is where bad
    // padding shows up.
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &len) != 1) return std::nullopt;
    total += len;
    out.resize(static_cast<size_t>(total));
    return out;
}

}  // namespace

std::optional<std::string> TripleDes::EncryptEcb(std::string_view key, std::string_view plain) {
    return Run(true, key, plain);
}

std::optional<std::string> TripleDes::DecryptEcb(std::string_view key, std::string_view cipher) {
    return Run(false, key, cipher);
}

}  // namespace platform
