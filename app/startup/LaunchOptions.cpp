/*
 * Turns the command line into a LaunchOptions value. Parse walks the arguments once, with small
 * helpers that fetch and check an option's value, and stops at the first bad one. Rules that
 * involve two options are checked after the walk, so the order in which they were given does not
 * matter. Failure is reported only through the error text.
 */
#include "app/startup/LaunchOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxWindowSide = 8192;

// "540x960": two whole numbers of pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x; in "540x960x2" the rest, "960x2", then fails the digit check.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const std::string& part, int& out) {
        // At most five characters, so the largest input, 99999, fits an int and stoi cannot
        // overflow. The digit check rules out signs and spaces.
        if (part.empty() || part.size() > 5) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        out = std::stoi(part);
        return out >= 1 && out <= kMaxWindowSide;
    };
    // The outputs are written only after both halves pass, so a bad size leaves the defaults in
    // place.
    int pw = 0, ph = 0;
    if (!number(text.substr(0, x), pw) || !number(text.substr(x + 1), ph)) return false;
    w = pw;
    h = ph;
    return true;
}

// "48.1372,11.5761": a latitude and a longitude in decimal degrees.
bool ParseLatLng(const std::string& text, std::optional<double>& lat, std::optional<double>& lng) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    auto number = [](const std::string& part, double lo, double hi, std::optional<double>& out) {
        if (part.empty()) return false;
        char* end = nullptr;
        double v = std::strtod(part.c_str(), &end);
        // The whole part must be consumed, so "48.1N" fails. strtod also accepts "inf" and "nan",
        // hence the finite check.
        if (!end || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
        out = v;
        return true;
    };
    std::optional<double> a, b;
    if (!number(text.substr(0, comma), -90, 90, a) || !number(text.substr(comma + 1), -180, 180, b)) return false;
    // Both are set together or not at all, which lets Parse test the latitude alone to see whether
    // a location was given.
    lat = a;
    lng = b;
    return true;
}

}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: qorv [--headless] [--data-dir DIR] [--cache-dir DIR] [--config FILE] [--seconds N]\n"
           "            [--screenshot FILE] [--screenshot-at SECONDS] [--window-size WxH]\n"
           "            [--room-script FILE]\n"
           "            [--location LAT,LNG | --gpx FILE [--gpx-speed X]] [--location-fails]\n"
           "            [--camera-image FILE | --camera-mjpeg FILE] [--no-gyro]\n";
}

// On failure the options read so far are returned, so callers must look at error before using the
// result. It is cleared first, and empty means success.
LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    error.clear();
    bool screenshotAtGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty argument counts as missing. Otherwise the next argument is taken whatever
            // it looks like, even if it starts with dashes.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            // Advancing i here keeps the loop from reading the value as an option; a still refers
            // to the option's name for later messages.
            out = args[++i];
            return true;
        };
        auto seconds = [&](double& out) {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            double s = std::strtod(text.c_str(), &end);
            // Written as !(s >= 0) so that NaN is refused too, as every comparison with it is
            // false.
            if (!end || *end != '\0' || !(s >= 0) || !std::isfinite(s)) {
                error = a + " needs a number of seconds, not " + text;
                return false;
            }
            out = s;
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return o;
        } else if (a == "--cache-dir") {
            if (!value(o.cacheDir)) return o;
        } else if (a == "--config") {
            if (!value(o.configFile)) return o;
        } else if (a == "--room-script") {
            if (!value(o.roomScriptFile)) return o;
        } else if (a == "--seconds") {
            double s = 0;
            if (!seconds(s)) return o;
            o.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return o;
        } else if (a == "--screenshot-at") {
            if (!seconds(o.screenshotAt)) return o;
            screenshotAtGiven = true;
        } else if (a == "--window-size") {
            std::string text;
            if (!value(text)) return o;
            if (!ParseSize(text, o.windowWidth, o.windowHeight)) {
                error = "--window-size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxWindowSide) + "), not " + text;
                return o;
            }
        } else if (a == "--location") {
            std::string text;
            if (!value(text)) return o;
            if (!ParseLatLng(text, o.device.latitude, o.device.longitude)) {
                error = "--location needs LAT,LNG in degrees (latitude -90 to 90, longitude -180 to 180), not " + text;
                return o;
            }
        } else if (a == "--gpx") {
            if (!value(o.device.gpxFile)) return o;
        } else if (a == "--gpx-speed") {
            if (!seconds(o.device.gpxSpeed)) return o;
            // The seconds helper accepts 0, so a zero factor has to be refused here.
            if (!(o.device.gpxSpeed > 0)) {
                error = "--gpx-speed needs a factor above 0";
                return o;
            }
        } else if (a == "--location-fails") {
            o.device.locationFails = true;
        } else if (a == "--camera-image") {
            if (!value(o.device.cameraImage)) return o;
        } else if (a == "--camera-mjpeg") {
            if (!value(o.device.cameraMjpeg)) return o;
        } else if (a == "--no-gyro") {
            o.device.noGyro = true;
        } else {
            error = "unknown option " + a;
            return o;
        }
    }
    // Needs the separate flag because screenshotAt alone does not tell whether the option was
    // given. If several of these checks fail, the last message stands.
    if (screenshotAtGiven && o.screenshotFile.empty()) error = "--screenshot-at needs --screenshot FILE";
    if (!o.device.gpxFile.empty() && o.device.latitude) error = "--location and --gpx cannot be used together";
    if (!o.device.cameraImage.empty() && !o.device.cameraMjpeg.empty())
        error = "--camera-image and --camera-mjpeg cannot be used together";
    return o;
}
