#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/DesktopDevice.h"

// What the command line asks of a run of the app.
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;
    std::string cacheDir;
    std::string configFile;
    std::string roomScriptFile;     // the rooms sandbox's peer script (JSON)
    std::optional<double> seconds;  // quit after this much game time
    std::string screenshotFile;     // write the frame at screenshotAt as a PNG here, then quit
    double screenshotAt = 0;        // seconds since start
    int windowWidth = 540;          // the window, or the headless frame, in pixels
    int windowHeight = 960;
    bool help = false;
    platform::DesktopDevice::Options device;  // the hunt's location, compass, gyroscope and camera

    // Empty error on success.
    static LaunchOptions Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
