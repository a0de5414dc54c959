/*
 * Wraps one Ed25519 key pair for signing receipts and checking them, with PEM text for the keys
 * and Base64 for the signatures. Generate and FromPem are the ways in: each yields a signer only
 * once it holds a key, so the const methods use key_->pkey without testing it. Failures come back
 * as values: an empty optional, an empty string or false. Verify needs no signer, since it builds
 * a short-lived key from the public PEM on each call.
 */
#include "tools/backend/ReceiptSignature.h"

#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "platform/crypto/Base64.h"

namespace backend {
namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using MdContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The bytes still belong to the BIO, which frees them when the caller's Bio goes out of scope, so
// they are copied into the result.
std::string TextOf(BIO* bio) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    return size > 0 && data ? std::string(data, static_cast<size_t>(size)) : std::string();
}

}  // namespace

// Owns one EVP_PKEY reference and frees it once, hence no copying. Copies of a signer share a
// single Key through the shared_ptr.
struct ReceiptSigner::Key {
    explicit Key(EVP_PKEY* k) : pkey(k) {}
    ~Key() { EVP_PKEY_free(pkey); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    EVP_PKEY* pkey;
};

std::optional<ReceiptSigner> ReceiptSigner::Generate() {
    EVP_PKEY* pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!pkey) return std::nullopt;
    return ReceiptSigner(std::make_shared<Key>(pkey));
}

std::optional<ReceiptSigner> ReceiptSigner::FromPem(const std::string& privatePem) {
    // The upper bound, 65536 bytes, also keeps the cast to int below in range.
    if (privatePem.empty() || privatePem.size() > 1u << 16) return std::nullopt;
    Bio bio(BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size())), &BIO_free);
    if (!bio) return std::nullopt;
    EVP_PKEY* pkey = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (!pkey) return std::nullopt;
    // No Key owns pkey yet, so this path must free it by hand.
    if (EVP_PKEY_get_id(pkey) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(pkey);
        return std::nullopt;
    }
    return ReceiptSigner(std::make_shared<Key>(pkey));
}

std::string ReceiptSigner::PrivatePem() const {
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || !PEM_write_bio_PrivateKey(bio.get(), key_->pkey, nullptr, nullptr, 0, nullptr, nullptr)) return {};
    return TextOf(bio.get());
}

std::string ReceiptSigner::PublicPem() const {
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || !PEM_write_bio_PUBKEY(bio.get(), key_->pkey)) return {};
    return TextOf(bio.get());
}

std::string ReceiptSigner::Sign(std::string_view text) const {
    MdContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t size = 0;
    // Ed25519 hashes internally, so the digest argument stays null and the text goes in as one
    // piece. The first EVP_DigestSign has no output buffer and only reports the size to allocate.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_->pkey) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1)
        return {};
    std::vector<unsigned char> signature(size);
    if (EVP_DigestSign(context.get(), signature.data(), &size, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1)
        return {};
    return platform::Base64::Encode(std::string_view(reinterpret_cast<const char*>(signature.data()), size));
}

bool ReceiptSigner::Verify(const std::string& publicPem, std::string_view text, std::string_view signature) {
    std::optional<std::string> raw = platform::Base64::Decode(signature);
    if (!raw || raw->empty() || publicPem.empty()) return false;
    Bio bio(BIO_new_mem_buf(publicPem.data(), static_cast<int>(publicPem.size())), &BIO_free);
    if (!bio) return false;
    EVP_PKEY* pkey = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!pkey) return false;
    // From here each return frees pkey through this Key.
    Key key(pkey);
    if (EVP_PKEY_get_id(pkey) != EVP_PKEY_ED25519) return false;
    MdContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // EVP_DigestVerify gives 0 for a mismatch and may give a negative value for an error, so only
    // exactly 1 counts as a match.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(raw->data()), raw->size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

}  // namespace backend
