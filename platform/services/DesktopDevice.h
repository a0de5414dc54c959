#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

// The phone's sensors and camera on a desktop, for a person to hunt with:
// the location at a given place (walked with W/A/S/D at 1.4 m/s, Shift for
// seven times that) or played from a GPX track, the compass turned with Q/E,
// the phone turned with the arrows or a right-button drag, and the camera fed
// by a picture, a Motion-JPEG file or a test pattern. Keys act only while the
// app uses that sensor, so they do not walk anyone outside the hunt.
class DesktopDevice {
public:
    struct Options {
        std::optional<double> latitude, longitude;  // default: kHuntCentre
        std::string gpxFile;
        double gpxSpeed = 1;
        bool locationFails = false;
        std::string cameraImage;
        std::string cameraMjpeg;
        bool noGyro = false;
    };

    // Where a run without --location stands: the local backend seeds its hunt around it.
    static constexpr double kHuntCentreLatitude = 48.137154;
    static constexpr double kHuntCentreLongitude = 11.576124;

    static constexpr double kWalkSpeed = 1.4;  // metres a second
    static constexpr double kRunFactor = 7;
    static constexpr float kCompassTurnSpeed = 90;  // degrees a second
    static constexpr float kPhoneTurnSpeed = 60;
    static constexpr float kPhoneDragDegreesPerPoint = 0.15f;
    static constexpr size_t kMaxMjpegBytes = 256u << 20;

    // Sets the sandboxes up and adds the keys to the engine's input phase; false
    // with a reason when a file given cannot be used.
    static bool Install(engine::Engine& engine, const Options& options, std::string& error);
    // "48.137154, 11.576124 · heading 90° · phone 0°/0°": for the window's title.
    static std::string Status();

    struct State;
};

}  // namespace platform
