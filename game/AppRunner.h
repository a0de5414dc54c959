#pragma once

#include <iosfwd>

#include "app/startup/LaunchOptions.h"

// Sets up folders, preferences, configuration and scenes, then runs the frame loop.
class AppRunner {
public:
    // Returns the process exit code. Scene changes are logged to out.
    static int Run(const LaunchOptions& options, std::ostream& out);
    // How long the window's loop sleeps after a frame, untilDue seconds before the next
    // one is due. A driver may claim vsync and not wait for the display (a hidden,
    // offscreen or software window), so even a shown frame under vsync sleeps, only
    // waking a little early not to miss the display's next refresh.
    static double SecondsToWait(double untilDue, bool shown, bool vsync);
};
