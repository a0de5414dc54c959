#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small JSON files kept on the device, encrypted with two-key Triple-DES in
// ECB mode with PKCS#7 padding under the MD5 of the configured pass phrase.
// Every encrypted file's name ends with the configured suffix. Failures are
// values: false or nothing, never an exception.
class FileEncryptor {
public:
    // Replaces the file atomically, readable by the owner only. False when the
    // configuration is missing or the file system refuses.
    static bool Write(const std::string& path, const std::string& data);
    // Nothing when the file is missing or does not decrypt to valid padding.
    static std::optional<std::string> Read(const std::string& path);

    // The cipher step alone; nothing without a configuration.
    static std::optional<std::string> EncryptPlainTextToBytes(std::string_view text);
    // Empty bytes give the empty text; bad length or padding gives nothing.
    static std::optional<std::string> DecryptCipherBytesToPlainText(std::string_view bytes);

    // Base64 forms, used by no feature: the Base64 of the cipher bytes of text;
    // the Base64 of bytes as they are; the plain text of Base64 cipher text
    // (empty for empty input, nothing for text that is not Base64 or does not decrypt).
    static std::optional<std::string> EncryptPlainTextToCipherText(std::string_view text);
    static std::string EncryptBytesToCipherText(std::string_view bytes);
    static std::optional<std::string> DecryptCipherTextToPlainText(std::string_view text);

    // path with the suffix appended unless it holds the suffix anywhere already.
    static std::string WithSuffix(const std::string& path);
};
