/*
 * Draws a large and a small badge per team and packs them as PNG entries into a zip that libzip
 * builds in a memory buffer, whose bytes are then read back into a string. An entry that cannot be
 * added gives up the whole archive.
 */
#include "tools/backend/LogoArchive.h"

#include <zip.h>

#include <memory>

#include "tools/artwork/Artwork.h"

namespace backend {
namespace {

constexpr int kLogoSize = 128;
constexpr int kIconSize = 48;

}  // namespace

std::string LogoArchive::Build(const std::vector<int>& teamIds, const std::vector<std::string>& teamNames) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) return {};
    // ZIP_TRUNCATE starts from an empty archive, whatever the source holds.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    // Closing or discarding the archive drops one reference to the buffer; this extra one is ours
    // and is freed on both ways out below.
    zip_source_keep(buffer);  // read the bytes back after closing

    // libzip reads entry data at close time, so the bytes live until then.
    std::vector<std::unique_ptr<std::string>> contents;
    bool ok = true;
    for (size_t i = 0; i < teamIds.size(); ++i) {
        const int id = teamIds[i];
        // With ids {7, 9} and names {"Reds"}, 7 is drawn from "Reds" and 9 from "9".
        const std::string team = i < teamNames.size() && !teamNames[i].empty() ? teamNames[i] : std::to_string(id);
        for (bool icon : {false, true}) {
            std::string name = std::to_string(id) + (icon ? "_icon.png" : "_logo.png");
            int size = icon ? kIconSize : kLogoSize;
            // Held by pointer, so the strings stay in place while the vector grows.
            contents.push_back(std::make_unique<std::string>(artwork::BadgePng(team, size, size)));
            const std::string& png = *contents.back();
            zip_source_t* entry = zip_source_buffer(archive, png.data(), png.size(), 0);
            // A repeated id replaces its earlier entry. Once added, the source belongs to the
            // archive; only a refused one is freed here.
            if (!entry || zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
                if (entry) zip_source_free(entry);
                ok = false;
            }
        }
    }
    if (!ok || zip_close(archive) < 0) {
        zip_discard(archive);  // a failed close leaves the archive open
        zip_source_free(buffer);
        return {};
    }

    std::string out;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(buffer) == 0) {
        out.resize(stat.size);
        zip_int64_t read = zip_source_read(buffer, out.data(), stat.size);
        // A short read counts as a failure, so no cut-off zip is returned.
        if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) out.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

}  // namespace backend
