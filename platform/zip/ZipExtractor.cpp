/*
 * Unpacks a zip archive into a folder in two passes, so a bad archive is refused before its files
 * reach the folder. ExtractFile and ExtractBytes each turn their input into an open libzip
 * archive, hand it to Extract and discard it afterwards. Extract first checks the entry count, the
 * names and the declared sizes, then unpacks into a staging directory inside the folder, and last
 * renames the files into place. A failure stops the work at once and comes back as a ZipResult
 * with ok false and a reason.
 */
#include "platform/zip/ZipExtractor.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <zip.h>

#include "platform/Files.h"

namespace platform {
namespace {

struct Entry {
    zip_uint64_t index;
    std::string name;
    uint64_t size;
    bool directory;
};

// Judges the name as text alone, without touching the disk; Extract additionally runs SafeJoin on
// the names that pass.
bool NameIsConfined(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
    size_t start = 0;
    // Walks the pieces between slashes. "a/../b" gives "a", then ".." at start 2, and is refused;
    // "a..b" is one piece and passes. A trailing slash only yields a last empty piece, which is
    // allowed.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

ZipResult Extract(zip_t* archive, const std::string& folder, const ZipExtractor::Limits& limits) {
    ZipResult result;
    // Returns a copy of result as it stands, so files already listed there stay listed in a failed
    // result.
    auto fail = [&](std::string why) {
        result.ok = false;
        result.error = std::move(why);
        return result;
    };
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return fail("unreadable archive");
    if (static_cast<uint64_t>(count) > limits.maxEntries) return fail("too many entries");

    // Check every name and the total size before writing anything.
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return fail("unreadable entry");
        std::string name = st.name;
        if (!NameIsConfined(name)) return fail("entry escapes the folder: " + name);
        if (!SafeJoin(folder, name)) return fail("entry escapes the folder: " + name);
        // An entry that declares no size counts as 0 here; the read loop below still holds its
        // real bytes to the cap.
        uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        total += size;
        // A total exactly equal to the limit is accepted.
        if (total > limits.maxTotalBytes) return fail("archive larger than the limit");
        // Zip marks a directory by a trailing slash in its name, and no data is read for such
        // entries.
        entries.push_back({static_cast<zip_uint64_t>(i), name, size, !name.empty() && name.back() == '/'});
    }

    if (!Files::EnsureDirectory(folder)) return fail("cannot create " + folder);
    // Everything is written beside the folder's files first and moved in only
    // once the whole archive read cleanly, so a corrupt entry leaves nothing.
    static std::atomic<uint64_t> serial{0};
    // Staging sits inside the target folder so that the final renames normally stay on one
    // filesystem, where rename works without copying. Process id and serial together keep
    // simultaneous extractions in separate directories.
    const std::string staging =
        folder + "/.unzip-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    // Declared before the directory is created, so every later return removes the staging tree,
    // including a half-made one. The error_code overload keeps remove_all from reporting a
    // filesystem error by throwing out of the destructor.
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } cleanup{staging};
    if (!Files::EnsureDirectory(staging)) return fail("cannot create " + staging);

    uint64_t written = 0;
    std::vector<std::string> files;
    for (const Entry& e : entries) {
        // Dereferenced without a test because the first pass already refused names that SafeJoin
        // rejects.
        std::string target = *SafeJoin(staging, e.name);
        if (e.directory) {
            if (!Files::EnsureDirectory(target)) return fail("cannot create " + target);
            continue;
        }
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, e.index, 0), zip_fclose);
        if (!file) return fail("cannot open entry " + e.name);
        std::string bytes;
        bytes.reserve(static_cast<size_t>(std::min<uint64_t>(e.size, limits.maxTotalBytes)));
        char buf[65536];
        for (;;) {
            // libzip returns 0 at the end of the entry and -1 on an error, which includes a
            // checksum that does not match once the data has been read.
            zip_int64_t n = zip_fread(file.get(), buf, sizeof(buf));
            if (n < 0) return fail("corrupt entry " + e.name);
            if (n == 0) break;
            bytes.append(buf, static_cast<size_t>(n));
            // Declared sizes can lie; count what actually comes out.
            if (written + bytes.size() > limits.maxTotalBytes) return fail("archive larger than the limit");
        }
        // Archives need not list their directories, so the parent is taken from the file name:
        // "a/b.txt" needs "a".
        size_t slash = e.name.find_last_of('/');
        if (slash != std::string::npos && !Files::EnsureDirectory(*SafeJoin(staging, e.name.substr(0, slash))))
            return fail("cannot create the folder of " + e.name);
        if (!Files::WriteAtomic(target, bytes)) return fail("cannot write " + target);
        written += bytes.size();
        files.push_back(e.name);
    }
    // Directory entries are made explicitly, since moving the files would not create the empty
    // ones.
    for (const Entry& e : entries) {
        if (e.directory && !Files::EnsureDirectory(*SafeJoin(folder, e.name))) return fail("cannot create " + e.name);
    }
    for (const std::string& name : files) {
        const std::string target = *SafeJoin(folder, name);
        size_t slash = name.find_last_of('/');
        if (slash != std::string::npos && !Files::EnsureDirectory(*SafeJoin(folder, name.substr(0, slash))))
            return fail("cannot create the folder of " + name);
        std::error_code ec;
        std::filesystem::rename(*SafeJoin(staging, name), target, ec);
        if (ec) return fail("cannot move " + name + " into place: " + ec.message());
        // Added only after the rename succeeded, so if a later move fails the result still names
        // the files already in place.
        result.files.push_back(name);
    }
    result.ok = true;
    result.bytes = written;
    return result;
}

}  // namespace

ZipResult ZipExtractor::ExtractFile(const std::string& zipPath, const std::string& folder, Limits limits) {
    std::error_code ec;
    if (!Files::Exists(zipPath) || std::filesystem::file_size(zipPath, ec) == 0) {
        ZipResult r;
        r.error = "no archive at " + zipPath;
        return r;
    }
    int err = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
    if (!archive) {
        ZipResult r;
        r.error = "cannot open archive " + zipPath;
        return r;
    }
    ZipResult r = Extract(archive, folder, limits);
    // Closes the archive without writing anything back. Extract has closed its entry handles by
    // now, as they are released at the end of each loop step.
    zip_discard(archive);
    return r;
}

ZipResult ZipExtractor::ExtractBytes(std::string_view zipBytes, const std::string& folder, Limits limits) {
    ZipResult r;
    if (zipBytes.empty()) {
        r.error = "not a zip archive";
        return r;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads the caller's bytes in place, so they
    // must stay valid until the archive is discarded.
    zip_source_t* src = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    if (!src) {
        r.error = "cannot read archive bytes";
        zip_error_fini(&error);
        return r;
    }
    zip_t* archive = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!archive) {
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // open the archive owns it and zip_discard releases it.
        zip_source_free(src);
        r.error = "not a zip archive";
        zip_error_fini(&error);
        return r;
    }
    r = Extract(archive, folder, limits);
    zip_discard(archive);
    zip_error_fini(&error);
    return r;
}

}  // namespace platform
