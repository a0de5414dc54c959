#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The app's two device folders: persistent data (survives updates) and the
// temporary cache (may be cleared). XDG folders by default; flags and the test
// harness override them.
class Files {
public:
    static const std::string& PersistentDataPath();
    static const std::string& TemporaryCachePath();
    static void SetPersistentDataPath(const std::string& path);
    static void SetTemporaryCachePath(const std::string& path);
    // Back to the XDG defaults.
    static void ResetToDefaults();

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAll(const std::string& path);
    // The app's own files (session, preferences): read only when the path names a
    // regular file itself, not a link, device or pipe, and holds at most maxBytes.
    // Anything else reads as absent, at once.
    static std::optional<std::string> ReadOwnFile(const std::string& path, size_t maxBytes);
    // Writes to a temporary file beside the target, then renames it over the
    // target, so a reader never sees half a file. mode is applied to the new file.
    static bool WriteAtomic(const std::string& path, const std::string& bytes, std::filesystem::perms mode =
                                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    static bool WriteSecret(const std::string& path, const std::string& bytes);  // mode 0600
    static bool EnsureDirectory(const std::string& path);
    static bool Remove(const std::string& path);
};

// Joins a folder and a name that came from outside (URLs, titles, archives).
// Empty when the name is absolute, climbs out with "..", or holds a NUL.
std::optional<std::string> SafeJoin(const std::string& folder, const std::string& name);

}  // namespace platform
