/*
 * Tests taking a screenshot from the command line, first as parsed options and then as whole runs
 * of the program. The option tests call LaunchOptions::Parse in this process and read its error
 * string, which stays empty on success. The run tests start the executable through RunQorv and
 * judge it by exit status, printed text and the file it leaves. ScreenshotRunTest gives them a
 * temporary folder that is made before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/LaunchOptions.h"
#include "platform/image/ImageDecoder.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotOptionsTest, ParsesScreenshotAndWindowFlags) {
    std::string error;
    LaunchOptions o = LaunchOptions::Parse(
        {"--headless", "--screenshot", "out.png", "--screenshot-at", "1.5", "--window-size", "360x640"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.screenshotFile, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.5);
    EXPECT_EQ(o.windowWidth, 360);
    EXPECT_EQ(o.windowHeight, 640);

    LaunchOptions defaults = LaunchOptions::Parse({}, error);
    EXPECT_EQ(defaults.screenshotFile, "");
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
}

TEST(ScreenshotOptionsTest, RejectsBadValues) {
    // Each row breaks one rule: a value is missing, a size is malformed or out of range, or a time
    // is not a number, negative or infinite. "inf" needs its own row because common number parsers
    // accept it.
    const std::vector<std::vector<std::string>> bad = {
        {"--window-size"},           {"--window-size", "360"},      {"--window-size", "0x640"},
        {"--window-size", "360x"},   {"--window-size", "x640"},     {"--window-size", "-3x640"},
        {"--window-size", "9000x10"}, {"--window-size", "36 0x640"}, {"--window-size", "360x640x2"},
        {"--screenshot"},            {"--screenshot", "a.png", "--screenshot-at", "soon"},
        {"--screenshot", "a.png", "--screenshot-at", "-1"},          {"--screenshot", "a.png", "--screenshot-at", "inf"},
        {"--screenshot-at", "2"},  // a time with no file to write
    };
    for (const auto& args : bad) {
        // A new string for each row, so an error from one can't make the next one pass.
        std::string error;
        LaunchOptions::Parse(args, error);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_NE(error, "") << joined;
    }
}

// Runs the real executable and collects its output and exit status.
struct ProcessResult {
    // Exit codes run from 0 to 255, so -1 can't be mistaken for one. It remains when the process
    // couldn't be started.
    int status = -1;
    std::string output;
};

// The arguments go to the shell unquoted, so a path in them must hold no spaces or shell
// characters.
ProcessResult RunQorv(const std::string& args) {
    ProcessResult r;
    // popen reads standard output only; joining standard error to it lets the tests find messages
    // from either.
    std::string cmd = std::string(QORV_EXECUTABLE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Reads to the end of the output before pclose, so the program is not cut off while still
    // writing.
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int st = pclose(p);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked.
    // Anything but a normal exit becomes -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class ScreenshotRunTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path base = fs::temp_directory_path() / ("qorv-shot-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(base); }
    void TearDown() override { fs::remove_all(base); }
    // Both folders lie under base, so TearDown removes whatever a run stores in them.
    std::string Folders() const {
        return "--data-dir " + (base / "data").string() + " --cache-dir " + (base / "cache").string();
    }
    // A file that can't be opened gives an empty string.
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ScreenshotRunTest, HeadlessRunWritesTheFirstSceneAsAPngOfTheRequestedSize) {
    fs::path shot = base / "first.png";
    ProcessResult r = RunQorv("--headless " + Folders() + " --screenshot " + shot.string() + " --screenshot-at 0.5 --window-size 180x320");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot: " + shot.string()), std::string::npos) << r.output;
    std::string error;
    auto picture = platform::ImageDecoder::Decode(ReadAll(shot), "first", &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 180);
    EXPECT_EQ(picture->height, 320);
    bool oneColour = true;
    // Compares each pixel's four bytes with the first pixel's and stops at the first that differs,
    // so a single different pixel is enough to pass.
    for (size_t i = 4; i < picture->pixels.size() && oneColour; i += 4)
        oneColour = std::equal(picture->pixels.begin() + static_cast<long>(i), picture->pixels.begin() + static_cast<long>(i) + 4,
                               picture->pixels.begin());
    EXPECT_FALSE(oneColour) << "the first scene drew nothing";
}

TEST_F(ScreenshotRunTest, AnUnwritableScreenshotFailsTheRun) {
    // A plain file stands where the path needs a folder, so x.png can't be created whatever the
    // user's rights. The temporary stream closes at the end of this statement, before the program
    // starts.
    std::ofstream(base / "plain") << "a file, not a folder";
    fs::path shot = base / "plain" / "x.png";
    ProcessResult r = RunQorv("--headless " + Folders() + " --screenshot " + shot.string() + " --window-size 90x160");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("could not be written"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(ScreenshotRunTest, ARunEndingBeforeTheScreenshotTimeSaysSo) {
    fs::path shot = base / "late.png";
    // The run lasts 0.1 seconds and the screenshot is due at 5, so its time never comes. The
    // message checked below tells this failure from a failed write, which also exits with 1.
    ProcessResult r = RunQorv("--headless " + Folders() + " --seconds 0.1 --screenshot " + shot.string() + " --screenshot-at 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("ended before the screenshot"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
