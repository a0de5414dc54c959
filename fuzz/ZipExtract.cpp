// Any archive bytes: extraction never writes outside its folder, never more
// than the limits allow, and a refused archive leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSetup.h"
#include "platform/Files.h"
#include "platform/zip/ZipExtractor.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    static const fs::path root = fs::path(platform::Files::TemporaryCachePath()) / "zip-fuzz";
    static const fs::path folder = root / "into";
    std::error_code ec;
    // Only a run that wrote something needs a fresh folder.
    static bool dirty = true;
    if (dirty) {
        fs::remove_all(root, ec);
        fs::create_directories(folder, ec);
        dirty = false;
    }

    platform::ZipExtractor::Limits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntries = 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::ZipResult result = platform::ZipExtractor::ExtractBytes(bytes, folder.string(), limits);
    if (result.files.empty() && result.bytes == 0 && fs::is_empty(folder, ec) && !ec) {
        // Nothing written: the folder's neighbours still must be untouched.
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->path() != folder) __builtin_trap();
        return 0;
    }
    dirty = true;

    if (result.bytes > limits.maxTotalBytes) __builtin_trap();
    if (result.files.size() > limits.maxEntries) __builtin_trap();
    // Nothing lands beside the folder, whatever the names said.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path() != folder) __builtin_trap();
    uint64_t written = 0;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec)) __builtin_trap();
        if (it->is_regular_file(ec)) written += it->file_size(ec);
    }
    if (!result.ok && written != 0) __builtin_trap();
    if (written > limits.maxTotalBytes) __builtin_trap();
    return 0;
}
