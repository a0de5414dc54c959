#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ZipResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> files;  // written, relative to the folder
    uint64_t bytes = 0;              // uncompressed bytes written
};

// Extracts zip archives into a folder, confined to it. Every entry name is
// checked before anything is written: an archive with an absolute path, a ".."
// step, a backslash or a drive letter in any name is refused whole, as is one
// whose sizes add up to more than the cap. Files are written atomically.
class ZipExtractor {
public:
    struct Limits {
        uint64_t maxTotalBytes = 256ull * 1024 * 1024;
        uint64_t maxEntries = 20000;
    };

    static ZipResult ExtractFile(const std::string& zipPath, const std::string& folder, Limits limits);
    static ZipResult ExtractFile(const std::string& zipPath, const std::string& folder) {
        return ExtractFile(zipPath, folder, Limits{});
    }
    static ZipResult ExtractBytes(std::string_view zipBytes, const std::string& folder, Limits limits);
    static ZipResult ExtractBytes(std::string_view zipBytes, const std::string& folder) {
        return ExtractBytes(zipBytes, folder, Limits{});
    }
};

}  // namespace platform
