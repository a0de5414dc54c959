#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace platform {
namespace {
namespace fs = std::filesystem;

std::string XdgFolder(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && *v == '/') return std::string(v) + "/qorv";
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? home : "/tmp";
    return base + "/" + fallback + "/qorv";
}

std::string& Persistent() {
    static std::string p = XdgFolder("XDG_DATA_HOME", ".local/share");
    return p;
}
std::string& Cache() {
    static std::string p = XdgFolder("XDG_CACHE_HOME", ".cache");
    return p;
}
}  // namespace

const std::string& Files::PersistentDataPath() { return Persistent(); }
const std::string& Files::TemporaryCachePath() { return Cache(); }
void Files::SetPersistentDataPath(const std::string& path) { Persistent() = path; }
void Files::SetTemporaryCachePath(const std::string& path) { Cache() = path; }
void Files::ResetToDefaults() {
    Persistent() = XdgFolder("XDG_DATA_HOME", ".local/share");
    Cache() = XdgFolder("XDG_CACHE_HOME", ".cache");
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> Files::ReadOwnFile(const std::string& path, size_t maxBytes) {
    // No following a link, and no blocking on a pipe before the type is known.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return std::nullopt;  // an error, or a file that grew past the cap while read
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool Files::WriteAtomic(const std::string& path, const std::string& bytes, fs::perms mode) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    fs::path tmp = target;
    tmp += ".tmp" + std::to_string(rng() % 1000000000ULL);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        fs::permissions(tmp, mode, fs::perm_options::replace, ec);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool Files::WriteSecret(const std::string& path, const std::string& bytes) {
    return WriteAtomic(path, bytes, fs::perms::owner_read | fs::perms::owner_write);
}

bool Files::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::optional<std::string> SafeJoin(const std::string& folder, const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(name);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    fs::path joined = fs::path(folder) / rel.lexically_normal();
    return joined.string();
}

}  // namespace platform
