// Draws the project's icons and writes them as PNGs under a resources folder.
//
//   qorv_gen_images [RESOURCES_DIR]     (default: resources)
//
// The output is checked in; a test draws the set again and fails when a file differs.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/artwork/Artwork.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "resources";
    int failures = 0;
    for (const artwork::Picture& picture : artwork::Icons()) {
        const std::string png = artwork::RenderPng(picture);
        const std::filesystem::path file = root / (picture.path + ".png");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (png.empty() || !out.write(png.data(), static_cast<std::streamsize>(png.size()))) {
            std::cerr << "gen_images: could not write " << file << "\n";
            ++failures;
            continue;
        }
        std::cout << file.string() << "\n";
    }
    return failures ? 1 : 0;
}
