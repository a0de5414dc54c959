#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Ed25519 through OpenSSL: the payment service signs receipts with the private
// half, and whoever holds the public half (PEM text) can check them and make none.
class ReceiptSigner {
public:
    // A new key pair.
    static std::optional<ReceiptSigner> Generate();
    // The key of a private PEM text; nothing when it is no Ed25519 private key.
    static std::optional<ReceiptSigner> FromPem(const std::string& privatePem);

    std::string PrivatePem() const;
    std::string PublicPem() const;
    // The signature of text, in Base64.
    std::string Sign(std::string_view text) const;

    // Whether signature (Base64) is the signature of text under the public key.
    static bool Verify(const std::string& publicPem, std::string_view text, std::string_view signature);

private:
    struct Key;
    explicit ReceiptSigner(std::shared_ptr<Key> key) : key_(std::move(key)) {}
    std::shared_ptr<Key> key_;
};

}  // namespace backend
