/*
 * Checks that an archive is extracted completely or leaves nothing behind. The fixture gives each
 * test its own Harness and a target folder under its data directory; tests extract prepared
 * archives there or in a sibling folder, then compare the result object with what is on disk.
 * Refusals are checked both ways: ok is false, and the disk shows no trace where that matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FixtureFiles.h"
#include "platform/zip/ZipExtractor.h"
#include "support/Harness.h"

using platform::ZipExtractor;

namespace {

class ZipExtractorTest : public ::testing::Test {
protected:
    test::Harness h;
    // Members initialise in declaration order, so the harness must stay above this line, which
    // calls it.
    std::string target = h.DataDir() + "/Teams/Logos";

    // Counts regular files at any depth. The iterator throws when the folder is missing, so
    // callers check that it exists first.
    size_t FilesUnder(const std::string& dir) {
        size_t n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file()) ++n;
        return n;
    }
};

TEST_F(ZipExtractorTest, ExtractsANormalArchive) {
    auto r = ZipExtractor::ExtractFile(fixtures::Path("logos.zip"), target);
    ASSERT_TRUE(r.ok) << r.error;
    // Names are relative to the target and compared in order. The helmets folder is created on
    // disk but not listed as a file.
    EXPECT_EQ(r.files, (std::vector<std::string>{"12_logo.png", "helmets/12_helmet.png", "readme.txt"}));
    EXPECT_EQ(platform::Files::ReadAll(target + "/readme.txt"), "team logos");
    EXPECT_EQ(platform::Files::ReadAll(target + "/12_logo.png"), fixtures::Bytes("rgba_3x2.png"));
    EXPECT_TRUE(std::filesystem::exists(target + "/helmets/12_helmet.png"));

    auto fromBytes = ZipExtractor::ExtractBytes(fixtures::Bytes("logos.zip"), h.CacheDir() + "/again");
    EXPECT_TRUE(fromBytes.ok) << fromBytes.error;
    // Both entry points must report the same byte count for the same archive.
    EXPECT_EQ(fromBytes.bytes, r.bytes);
}

TEST_F(ZipExtractorTest, EscapingEntriesRefuseTheWholeArchive) {
    // A file left by an earlier run would make the last check fail without any fault in this one.
    std::filesystem::remove("/tmp/qorv-zip-absolute.txt");
    for (const char* archive : {"dotdot.zip", "absolute.zip"}) {
        // The folder lies two levels below the data directory, so an entry climbing one level
        // would land in inner and one climbing two in the data directory; both places are checked
        // after the loop.
        std::string folder = h.DataDir() + "/inner/" + archive;
        auto r = ZipExtractor::ExtractFile(fixtures::Path(archive), folder);
        EXPECT_FALSE(r.ok) << archive;
        EXPECT_NE(r.error.find("escapes"), std::string::npos) << r.error;
        EXPECT_TRUE(r.files.empty());
        EXPECT_FALSE(std::filesystem::exists(folder + "/ok.txt")) << "nothing is written from a refused archive";
    }
    EXPECT_FALSE(std::filesystem::exists(h.DataDir() + "/inner/escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(h.DataDir() + "/escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/qorv-zip-absolute.txt"));
}

TEST_F(ZipExtractorTest, SizeCapRefusesBeforeWriting) {
    ZipExtractor::Limits small;
    small.maxTotalBytes = 100;  // the archive holds about 180 bytes
    auto r = ZipExtractor::ExtractFile(fixtures::Path("logos.zip"), target, small);
    EXPECT_FALSE(r.ok);
    // A missing folder and one without files both pass; the exists test comes first because
    // FilesUnder can't open a missing folder.
    EXPECT_FALSE(std::filesystem::exists(target) && FilesUnder(target) > 0);
}

// An entry that turns out corrupt after others read fine leaves the folder as
// it was: no new file, no half-replaced one, nothing of the attempt.
TEST_F(ZipExtractorTest, ACorruptEntryLeavesTheFolderAsItWas) {
    ASSERT_TRUE(platform::Files::WriteAtomic(target + "/12_logo.png", "old"));
    auto r = ZipExtractor::ExtractFile(fixtures::Path("corrupt_second_entry.zip"), target);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.files.empty());
    EXPECT_EQ(platform::Files::ReadAll(target + "/12_logo.png"), "old");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(target)) names.push_back(e.path().filename().string());
    // Comparing the full listing also catches leftover temporary files and new subfolders, which
    // checking the old file's content alone would miss.
    EXPECT_EQ(names, std::vector<std::string>{"12_logo.png"});
}

TEST_F(ZipExtractorTest, NonArchivesFail) {
    // The text opens with a zip entry signature, so recognising the first bytes isn't enough to
    // accept it.
    EXPECT_FALSE(ZipExtractor::ExtractBytes("PK\x03\x04 but not really", target).ok);
    EXPECT_FALSE(ZipExtractor::ExtractBytes("", target).ok);
    EXPECT_FALSE(ZipExtractor::ExtractFile(h.DataDir() + "/missing.zip", target).ok);
    platform::Files::WriteAtomic(h.DataDir() + "/empty.zip", "");
    EXPECT_FALSE(ZipExtractor::ExtractFile(h.DataDir() + "/empty.zip", target).ok);
    std::string zip = fixtures::Bytes("logos.zip");
    // A zip keeps its central directory at the end, so the first half still begins like an archive
    // but has lost its index.
    EXPECT_FALSE(ZipExtractor::ExtractBytes(zip.substr(0, zip.size() / 2), target).ok);
}

}  // namespace
