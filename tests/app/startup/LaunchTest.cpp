/*
 * Checks the way from command-line arguments to a finished run. Parse turns arguments into
 * LaunchOptions and reports bad ones through an error string. Run takes such options, writes scene
 * names or the reason for stopping to a stream, and returns 0 for a completed run or 2 when an
 * input file stops it. The run tests fill in the options by hand and keep their folders under one
 * temporary path. The last test checks the wait between frames as plain arithmetic, without a
 * window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/AppRunner.h"
#include "app/startup/LaunchOptions.h"
#include "platform/Files.h"

TEST(LaunchOptionsTest, ParsesEveryFlag) {
    std::string error;
    LaunchOptions o = LaunchOptions::Parse(
        {"--headless", "--data-dir", "/d", "--cache-dir", "/c", "--config", "cfg.json", "--seconds", "2.5",
         "--room-script", "peers.json"}, error);
    // Parse returns options even for bad input, so an empty error is what tells success from
    // failure.
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.cacheDir, "/c");
    EXPECT_EQ(o.configFile, "cfg.json");
    EXPECT_EQ(o.roomScriptFile, "peers.json");
    // seconds is optional and must hold a value before it is dereferenced below.
    ASSERT_TRUE(o.seconds);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
}

TEST(LaunchOptionsTest, RejectsBadInput) {
    // One fault per row: a missing number, a word for a number, a negative time, a missing path
    // and an unknown flag.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"}, {"--data-dir"}, {"--frobnicate"}}) {
        // A fresh string for each row, so an earlier message cannot pass for a new one.
        std::string error;
        LaunchOptions::Parse(args, error);
        EXPECT_NE(error, "") << args[0];
    }
}

TEST(LaunchOptionsTest, ReadsTheHuntDevicesFlags) {
    std::string error;
    LaunchOptions o = LaunchOptions::Parse({"--location", "-33.5,151.25", "--location-fails", "--camera-mjpeg", "walk.mjpg",
                                            "--no-gyro"},
                                           error);
    EXPECT_EQ(error, "");
    // Latitude comes first in the pair, then longitude; both may be negative.
    EXPECT_DOUBLE_EQ(*o.device.latitude, -33.5);
    EXPECT_DOUBLE_EQ(*o.device.longitude, 151.25);
    EXPECT_TRUE(o.device.locationFails);
    EXPECT_EQ(o.device.cameraMjpeg, "walk.mjpg");
    EXPECT_TRUE(o.device.noGyro);
    // The second call starts from fresh options: the latitude read above is no longer set
    // afterwards.
    o = LaunchOptions::Parse({"--gpx", "walk.gpx", "--gpx-speed", "4", "--camera-image", "street.jpg"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.device.gpxFile, "walk.gpx");
    EXPECT_DOUBLE_EQ(o.device.gpxSpeed, 4);
    EXPECT_FALSE(o.device.latitude);
    // In order: half a pair, a latitude above 90, a longitude above 180, text after the number, a
    // speed of zero, two sources for the position and two for the camera.
    for (auto args : std::vector<std::vector<std::string>>{{"--location", "48.1"},
                                                           {"--location", "91,11"},
                                                           {"--location", "48,181"},
                                                           {"--location", "48,11x"},
                                                           {"--gpx-speed", "0"},
                                                           {"--location", "48,11", "--gpx", "a.gpx"},
                                                           {"--camera-image", "a.png", "--camera-mjpeg", "b.mjpg"}}) {
        LaunchOptions::Parse(args, error);
        EXPECT_NE(error, "") << args[0] << " " << args[1];
    }
}

class LaunchRunTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders.
    // Nothing is created here; a test that writes its own files makes the folder first.
    std::string base = (std::filesystem::temp_directory_path() / ("qorv-run-" + std::to_string(::getpid()))).string();
    // remove_all accepts a path that does not exist, so a test may end without having made the
    // folder.
    void TearDown() override { std::filesystem::remove_all(base); }
};

TEST_F(LaunchRunTest, HeadlessRunLogsTheFirstSceneAndQuitsAfterItsSeconds) {
    LaunchOptions o;
    o.headless = true;
    o.dataDir = base + "/data";
    o.cacheDir = base + "/cache";
    o.seconds = 0.2;
    std::ostringstream out;
    EXPECT_EQ(AppRunner::Run(o, out), 0);
    // The intro scene first, then whatever start-up reaches; every line names a scene.
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> scenes;
    while (std::getline(lines, line)) {
        // rfind with position 0 matches only at the start of the line. The prefix is 7 characters
        // long, so "scene: Video" leaves "Video".
        ASSERT_EQ(line.rfind("scene: ", 0), 0u) << line;
        scenes.push_back(line.substr(7));
    }
    // front() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "Video");
    // The test made neither folder; the run has to create both.
    EXPECT_TRUE(std::filesystem::is_directory(o.dataDir));
    EXPECT_TRUE(std::filesystem::is_directory(o.cacheDir));
}

// Pictures are cached by file name only: a run with a data folder of its own keeps its
// cache there, so it never shows pictures another run fetched from another backend.
TEST_F(LaunchRunTest, ADataFolderWithoutACacheFolderKeepsItsCacheInside) {
    LaunchOptions o;
    o.headless = true;
    o.dataDir = base + "/data";
    o.seconds = 0.1;
    std::ostringstream out;
    EXPECT_EQ(AppRunner::Run(o, out), 0);
    EXPECT_EQ(platform::Files::TemporaryCachePath(), o.dataDir + "/cache");
    EXPECT_TRUE(std::filesystem::is_directory(o.dataDir + "/cache"));
    // The run left the process-wide cache path inside a folder that TearDown removes, so later
    // code must not inherit it.
    platform::Files::ResetToDefaults();
}

TEST_F(LaunchRunTest, AMissingOrBrokenConfigurationFileStopsTheRun) {
    LaunchOptions o;
    o.dataDir = base + "/data";
    o.cacheDir = base + "/cache";
    o.seconds = 0.1;
    o.configFile = base + "/nope.json";
    std::ostringstream out;
    EXPECT_EQ(AppRunner::Run(o, out), 2);
    // An output stream does not create missing folders, so base must exist first. Each temporary
    // stream closes at the end of its statement, so the file is complete when Run reads it.
    std::filesystem::create_directories(base);
    std::ofstream(base + "/broken.json") << "not json";
    o.configFile = base + "/broken.json";
    std::ostringstream out2;
    EXPECT_EQ(AppRunner::Run(o, out2), 2);
    EXPECT_NE(out2.str().find("configuration"), std::string::npos);
}

TEST_F(LaunchRunTest, AnUnreadableRoomScriptStopsTheRun) {
    LaunchOptions o;
    o.headless = true;
    o.dataDir = base + "/data";
    o.cacheDir = base + "/cache";
    o.seconds = 0.1;
    std::filesystem::create_directories(base);
    std::ofstream(base + "/peers.json") << R"({"peers":[{"name":"Rival","joinAfter":2}]})";
    // Valid JSON of the wrong shape: peers is a number where the good script has a list.
    std::ofstream(base + "/bad.json") << R"({"peers":7})";
    o.roomScriptFile = base + "/peers.json";
    std::ostringstream out;
    EXPECT_EQ(AppRunner::Run(o, out), 0) << out.str();
    o.roomScriptFile = base + "/bad.json";
    std::ostringstream out2;
    EXPECT_EQ(AppRunner::Run(o, out2), 2);
    EXPECT_NE(out2.str().find("room script"), std::string::npos);
    // A track that cannot be walked stops the run and says why.
    o.roomScriptFile.clear();
    // The point has a position but no time. The room script is cleared first, so only the track
    // can stop this run.
    std::ofstream(base + "/walk.gpx") << R"(<gpx><trk><trkseg><trkpt lat="48" lon="11"/></trkseg></trk></gpx>)";
    o.device.gpxFile = base + "/walk.gpx";
    std::ostringstream out3;
    EXPECT_EQ(AppRunner::Run(o, out3), 2);
    EXPECT_NE(out3.str().find("point 1 has no time"), std::string::npos) << out3.str();
}

// A window whose driver claims vsync without waiting for the display must not run
// frames back to back: every frame sleeps until the next is nearly due.
TEST(LaunchWindowPacing, EveryFrameSleepsUntilTheNextIsDue) {
    // The expected wait is untilDue, less 2 ms when a frame was shown under vsync, and never below
    // zero. So 0.012 gives 0.010 with both flags set and 0.012 otherwise, while 0.001 would give
    // -0.001 and becomes 0.
    struct Case {
        const char* name;
        double untilDue;
        bool shown, vsync;
        double wait;
    } cases[] = {
        {"shown under vsync wakes 2 ms early", 0.012, true, true, 0.010},
        {"shown without vsync", 0.012, true, false, 0.012},
        {"nothing shown under vsync", 0.012, false, true, 0.012},
        {"nothing shown", 0.004, false, false, 0.004},
        {"late frame", -0.003, true, true, 0.0},
        {"nearly due under vsync", 0.001, true, true, 0.0},
    };
    // The tolerance absorbs rounding, since 0.012 - 0.002 need not equal 0.010 exactly in binary.
    for (const Case& c : cases) EXPECT_NEAR(AppRunner::SecondsToWait(c.untilDue, c.shown, c.vsync), c.wait, 1e-9) << c.name;
}
