/*
 * Covers how the app's files and preferences are stored: joining names to a folder, whole-file
 * replacement, owner-only files, and reading back after a restart or after damage. Each Harness
 * supplies data and cache folders, and PlayerPrefs keeps static state that Open loads again from a
 * given file. Opening the same file a second time is therefore how a test proves that a value
 * reached the disk. The kOddFiles table is shared by a Files test and a PlayerPrefs test, so a new
 * entry there has to be refused by both.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "support/Harness.h"

using platform::Files;
using platform::PlayerPrefs;
using platform::SafeJoin;

// A name may go down but never above its folder. "sub/../../card.png" steps in once and out twice,
// so it ends one level too high and is refused, although it starts harmlessly.
TEST(SafeJoinTest, ConfinesNamesToTheirFolder) {
    struct Case {
        const char* name;
        const char* joined;  // nullptr: refused
    } cases[] = {
        {"card.png", "/cache/TBImages/card.png"},
        {"sub/card.png", "/cache/TBImages/sub/card.png"},
        {"./card.png", "/cache/TBImages/card.png"},
        {"../card.png", nullptr},
        {"sub/../../card.png", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
        {"..", nullptr},
    };
    for (const Case& c : cases) {
        auto got = SafeJoin("/cache/TBImages", c.name);
        if (c.joined) {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(*got, c.joined);
        } else {
            EXPECT_FALSE(got) << c.name;
        }
    }
    // The length is given because the string would otherwise end at the zero byte and be just "a",
    // a valid name.
    EXPECT_FALSE(SafeJoin("/cache", std::string("a\0b", 3)));
}

class FilesTest : public ::testing::Test {
protected:
    test::Harness h;
};

TEST_F(FilesTest, FoldersComeFromTheHarnessAndAtomicWritesReplaceWhole) {
    EXPECT_EQ(Files::PersistentDataPath(), h.DataDir());
    EXPECT_EQ(Files::TemporaryCachePath(), h.CacheDir());
    std::string path = h.DataDir() + "/deep/folder/file.json";
    // The first text is longer than the second, so writing over it without replacing the file
    // would leave its tail behind. The test does not create deep/folder, which WriteAtomic has to
    // do.
    ASSERT_TRUE(Files::WriteAtomic(path, "first version, long"));
    ASSERT_TRUE(Files::WriteAtomic(path, "second"));
    EXPECT_EQ(Files::ReadAll(path).value_or(""), "second");
    // Nothing but the file is left behind.
    int entries = 0;
    // Any temporary file that the two writes left in the folder would raise the count above 1. The
    // cast to void only keeps e from being reported as unused.
    for (auto& e : std::filesystem::directory_iterator(h.DataDir() + "/deep/folder")) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(Files::ReadAll(h.DataDir() + "/missing"));
}

TEST_F(FilesTest, SecretsAreWrittenOwnerOnly) {
    std::string path = h.DataDir() + "/session";
    ASSERT_TRUE(Files::WriteSecret(path, "token"));
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, WriteIntoAnUnwritablePlaceFails) {
    // A regular file stands where a folder is needed. This fails for root too, which permission
    // bits would not ensure.
    std::string blocker = h.DataDir() + "/blocker";
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(Files::WriteAtomic(blocker + "/child.txt", "x"));
}

TEST(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
    std::string data, cache;
    {
        test::Harness first(test::Harness::Options{"", "", true});
        data = first.DataDir();
        cache = first.CacheDir();
        PlayerPrefs::SetInt("Sound", 1);
        PlayerPrefs::SetFloat("Volume", 0.25f);
        PlayerPrefs::SetString("currentGameVersion", "1.2.3");
        PlayerPrefs::SetInt("Gone", 5);
        PlayerPrefs::DeleteKey("Gone");
    }
    {
        // Gets the first harness's folders by path, so whatever it reads must have come from disk.
        test::Harness second(test::Harness::Options{data, cache, false});
        EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
        EXPECT_EQ(PlayerPrefs::GetString("currentGameVersion"), "1.2.3");
        EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
        // A key read as another type gives the default.
        EXPECT_EQ(PlayerPrefs::GetInt("currentGameVersion", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("Missing", "dflt"), "dflt");
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
    }
    // The folders have to outlive the first harness for the restart to work, so the test clears
    // them away itself.
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(cache);
}

TEST(PrefsTest, CorruptFileStartsEmptyAndIsRepairedByTheNextWrite) {
    test::Harness h;
    std::string file = h.DataDir() + "/prefs.json";
    std::ofstream(file) << "{not json";
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
    PlayerPrefs::SetInt("Sound", 0);
    PlayerPrefs::Open(file);
    EXPECT_TRUE(PlayerPrefs::HasKey("Sound"));
    // The default of 1 differs from the stored 0, so the 0 can only have come from the file.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);
}

// What a tampered data folder may hold in place of one of the app's files.
struct OddFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};
// The good link leads to valid preferences with a Sound key, so finding that key would show that
// the link was followed. The last file has 5 MiB, above the 4 MiB cap that the Files test passes.
const OddFile kOddFiles[] = {
    {"link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"link to a good file",
     [](const std::string& p) {
         std::ofstream(p + ".real") << R"({"Sound":{"i":1}})";
         std::filesystem::create_symlink(p + ".real", p);
     }},
    {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    {"over the size cap", [](const std::string& p) { std::ofstream(p) << std::string(5 * 1024 * 1024, '{'); }},
};

TEST_F(FilesTest, OwnFilesAreReadOnlyAsSmallRegularFiles) {
    const std::string good = h.DataDir() + "/good";
    std::ofstream(good) << "small";
    // "small" has five bytes, so it fits a cap of 16 and not one of 4.
    EXPECT_EQ(Files::ReadOwnFile(good, 16).value_or(""), "small");
    EXPECT_FALSE(Files::ReadOwnFile(good, 4)) << "over the cap";
    EXPECT_FALSE(Files::ReadOwnFile(h.DataDir() + "/missing", 16));
    for (const OddFile& odd : kOddFiles) {
        const std::string path = h.DataDir() + "/odd";
        // Clears the entry of the round before. For a link, remove_all deletes the link and leaves
        // its target alone.
        std::filesystem::remove_all(path);
        odd.make(path);
        // Returns at once: nothing blocks on a pipe or streams a device.
        EXPECT_FALSE(Files::ReadOwnFile(path, 4 * 1024 * 1024)) << odd.name;
    }
}

// The app starts with defaults, and what was there is kept beside the new file.
TEST(PrefsTest, AnUnreadableFileIsKeptAsideAndANewOneWritten) {
    for (const OddFile& odd : kOddFiles) {
        // A new harness for each kind of file, so neither the odd file nor its .unreadable copy
        // carries over to the next round.
        test::Harness h;
        const std::string file = h.DataDir() + "/prefs.json";
        odd.make(file);
        PlayerPrefs::Open(file);
        EXPECT_FALSE(PlayerPrefs::HasKey("Sound")) << odd.name;
        PlayerPrefs::SetInt("Volume", 3);
        std::error_code ec;
        // symlink_status looks at the entry itself, so a link that was moved aside counts as a
        // link and is not followed to its target.
        EXPECT_NE(std::filesystem::symlink_status(file + ".unreadable", ec).type(),
                  std::filesystem::file_type::not_found)
            << odd.name;
        // Checked without following links as well: a good file reached through a link would not be
        // enough.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << odd.name;
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 3) << odd.name;
    }
}

TEST(DeviceTest, InformationCanBeSetByTests) {
    test::Harness h;
    platform::DeviceInfo info = platform::Device::Info();
    EXPECT_FALSE(info.operatingSystem.empty());
    info.systemLanguage = "German";
    info.apiLevel = 33;
    platform::Device::Set(info);
    EXPECT_EQ(platform::Device::Info().systemLanguage, "German");
    EXPECT_EQ(platform::Device::Info().apiLevel, 33);
    // The device information is static, so the override would otherwise stay in place for later
    // tests.
    platform::Device::Reset();
    EXPECT_EQ(platform::Device::Info().apiLevel, 0);
}
