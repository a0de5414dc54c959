/*
 * Turns short texts into Triple-DES bytes and back, and keeps them in files. Write and Read both
 * pass the path through WithSuffix, so a caller reaches the same file whether or not its path has
 * the suffix yet. The key is made from AppConfig at the time of the call, so nothing is encrypted
 * before AppConfig exists, and no key is held here between calls.
 */
#include "net/FileEncryptor.h"

#include "model/AppConfig.h"
#include "platform/Files.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/TripleDes.h"

namespace {
// A session file holds a few short texts.
constexpr size_t kMaxFileBytes = 64 * 1024;

// Derived anew for every use: the files are tiny and read rarely.
std::optional<std::string> Key() {
    AppConfig* config = AppConfig::Instance();
    if (!config) return std::nullopt;
    auto digest = platform::Md5::Digest(config->encryptionPassPhrase);
    // The 16 raw digest bytes are the key, not their hex text: two DES keys of 8 bytes each.
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

}  // namespace

std::string FileEncryptor::WithSuffix(const std::string& path) {
    AppConfig* config = AppConfig::Instance();
    if (!config || config->encryptedFileSuffix.empty()) return path;
    if (path.find(config->encryptedFileSuffix) != std::string::npos) return path;
    return path + config->encryptedFileSuffix;
}

std::optional<std::string> FileEncryptor::EncryptPlainTextToBytes(std::string_view text) {
    auto key = Key();
    if (!key) return std::nullopt;
    return platform::TripleDes::EncryptEcb(*key, text);
}

std::optional<std::string> FileEncryptor::DecryptCipherBytesToPlainText(std::string_view bytes) {
    if (bytes.empty()) return std::string();
    auto key = Key();
    if (!key) return std::nullopt;
    return platform::TripleDes::DecryptEcb(*key, bytes);
}

std::optional<std::string> FileEncryptor::EncryptPlainTextToCipherText(std::string_view text) {
    auto cipher = EncryptPlainTextToBytes(text);
    if (!cipher) return std::nullopt;
    return platform::Base64::Encode(*cipher);
}

std::string FileEncryptor::EncryptBytesToCipherText(std::string_view bytes) { return platform::Base64::Encode(bytes); }

std::optional<std::string> FileEncryptor::DecryptCipherTextToPlainText(std::string_view text) {
    if (text.empty()) return std::string();
    auto bytes = platform::Base64::Decode(text);
    if (!bytes) return std::nullopt;
    return DecryptCipherBytesToPlainText(*bytes);
}

bool FileEncryptor::Write(const std::string& path, const std::string& data) {
    auto cipher = EncryptPlainTextToBytes(data);
    if (!cipher) return false;
    return platform::Files::WriteSecret(WithSuffix(path), *cipher);
}

std::optional<std::string> FileEncryptor::Read(const std::string& path) {
    // A session file is small; a link, a pipe or a huge file is no session.
    auto bytes = platform::Files::ReadOwnFile(WithSuffix(path), kMaxFileBytes);
    if (!bytes) return std::nullopt;
    // A torn file is padded to whole blocks; the padding check then rejects it.
    size_t rest = bytes->size() % platform::TripleDes::kBlockSize;
    // With blocks of 8 bytes, a 20-byte file leaves rest 4 and gets 4 zero bytes, making 24.
    if (rest != 0) bytes->append(platform::TripleDes::kBlockSize - rest, '\0');
    // Under PKCS#7 even an empty text encrypts to one full block, so an empty file is not
    // something Write stored. DecryptCipherBytesToPlainText would answer it with the empty text.
    if (bytes->empty()) return std::nullopt;
    auto key = Key();
    if (!key) return std::nullopt;
    return platform::TripleDes::DecryptEcb(*key, *bytes);
}
