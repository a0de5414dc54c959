// Any file bytes: Read gives text or nothing, never crashes; and any text
// written comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "model/AppConfig.h"
#include "net/FileEncryptor.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    AppConfig* config = AppConfig::Instance();
    if (!config) __builtin_trap();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = config->TokenPath();

    // The raw input is placed under the suffixed name, where Read looks when given the plain path.
    // If it cannot be stored, there is nothing to check.
    if (!platform::Files::WriteSecret(FileEncryptor::WithSuffix(path), bytes)) return 0;
    auto text = FileEncryptor::Read(path);
    if (text) (void)platform::FromJson<API::TokenModel>(*text);
    (void)API::TokenFiles::ReadToken();
    (void)FileEncryptor::DecryptCipherBytesToPlainText(bytes);

    // From here the input serves as plain text. Write must accept it whatever it holds.
    if (!FileEncryptor::Write(path, bytes)) __builtin_trap();
    auto back = FileEncryptor::Read(path);
    // Empty input must come back as an empty string, not as nothing.
    if (!back || *back != bytes) __builtin_trap();
    return 0;
}
