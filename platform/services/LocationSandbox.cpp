/*
 * Plays a location service and a compass from values set by hand. No timer moves the state: Status
 * works it out on each call from the start time, the delay and the set outcome, and LastData
 * follows Status. Ground moves and distances treat the earth as a sphere of one radius.
 */
#include "platform/services/LocationSandbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/Math.h"
#include "engine/Time.h"

namespace platform {

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
std::string Text(double v) { return std::to_string(v); }
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void LocationSandbox::SetFix(double latitude, double longitude, double altitude, float accuracy) {
    fix_.latitude = std::clamp(latitude, -90.0, 90.0);
    // Wraps into -180 up to, but not including, 180: for 190 the floor of 370 / 360 is 1, which
    // gives -170.
    fix_.longitude = longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
    fix_.altitude = altitude;
    fix_.horizontalAccuracy = accuracy;
    fix_.timestamp = Now();
    hasFix_ = true;
    log_.Record("SetFix", {Text(latitude), Text(longitude)});
}

void LocationSandbox::Offset(double latitude, double longitude, double north, double east, double& outLat, double& outLng) {
    const double rad = kPi / 180.0;
    // Metres over the radius is an angle in radians, then turned into degrees: 1000 m north adds
    // about 0.009.
    outLat = latitude + north / kEarthRadius / rad;
    double c = std::cos(latitude * rad);
    // Circles of latitude shrink with the cosine, so at 60 degrees the same metres east span twice
    // the longitude. At a pole the cosine is near 0 and the longitude is left as it is instead of
    // dividing by it.
    outLng = longitude + (std::fabs(c) > 1e-9 ? east / (kEarthRadius * c) / rad : 0.0);
}

double LocationSandbox::DistanceMetres(double lat1, double lng1, double lat2, double lng2) {
    const double rad = kPi / 180.0;
    double dLat = (lat2 - lat1) * rad, dLng = (lng2 - lng1) * rad;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding may push a slightly above 1 for opposite points; the max keeps the square root from
    // giving NaN.
    return 2 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

void LocationSandbox::MoveMetres(double north, double east) {
    double lat, lng;
    Offset(fix_.latitude, fix_.longitude, north, east, lat, lng);
    fix_.latitude = std::clamp(lat, -90.0, 90.0);
    fix_.longitude = lng - 360.0 * std::floor((lng + 180.0) / 360.0);
    fix_.timestamp = Now();
    hasFix_ = true;
}

void LocationSandbox::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    log_.Record("Start", {Text(desiredAccuracyInMeters), Text(updateDistanceInMeters)});
    started_ = true;
    // A repeated start begins the delay again.
    startedAt_ = engine::Time::unscaledTime;
}

void LocationSandbox::Stop() {
    log_.Record("Stop");
    started_ = false;
}

LocationServiceStatus LocationSandbox::Status() const {
    if (!started_) return LocationServiceStatus::Stopped;
    // A user who switched location off gets a service that fails at once.
    if (!enabledByUser_) return LocationServiceStatus::Failed;
    // Tested after the stopped and switched-off cases, so the delay holds back only the set
    // outcome.
    if (engine::Time::unscaledTime - startedAt_ < delay_) return LocationServiceStatus::Initializing;
    return outcome_;
}

LocationInfo LocationSandbox::LastData() const {
    // A stopped service keeps its last fix; one still starting or failed has none to give.
    LocationServiceStatus s = Status();
    bool gives = s == LocationServiceStatus::Running || s == LocationServiceStatus::Stopped;
    return hasFix_ && gives ? fix_ : LocationInfo{};
}

void CompassSandbox::SetHeading(float magneticDegrees) { magnetic_ = engine::Repeat(magneticDegrees, 360.0f); }

void CompassSandbox::SetEnabled(bool enabled) {
    log_.Record("SetEnabled", {enabled ? "true" : "false"});
    enabled_ = enabled;
}

// 350 with a declination of 20 wraps to 10.
float CompassSandbox::TrueHeading() const { return enabled_ ? engine::Repeat(magnetic_ + declination_, 360.0f) : 0.0f; }

}  // namespace platform
