#pragma once

#include <iosfwd>

#include "app/startup/LaunchOptions.h"

// Sets up folders, preferences, configuration and scenes, then runs the frame loop.
class AppRunner {
public:
    // Returns the process exit code. Scene changes are logged to out.
    static int Run(const LaunchOptions& options, std::ostream& out);
};
