#pragma once

#include "platform/services/CallLog.h"
#include "platform/services/LocationService.h"

namespace platform {

// A location service a test or the desktop drives: a fix that is set, moved by
// metres or played from a track, and a start that is running (or failed) after
// a set delay on the engine's clock. Every call is in the log.
class LocationSandbox : public LocationService {
public:
    void SetEnabledByUser(bool enabled) { enabledByUser_ = enabled; }
    // What a start turns into, and after how many seconds of initialising.
    void SetOutcome(LocationServiceStatus outcome) { outcome_ = outcome; }
    void SetInitializationDelay(double seconds) { delay_ = seconds; }
    void SetFix(double latitude, double longitude, double altitude = 0, float accuracy = 5);
    // Moves the fix along the ground, metres north and east.
    void MoveMetres(double north, double east);
    const CallLog& Log() const { return log_; }

    bool IsEnabledByUser() const override { return enabledByUser_; }
    void Start(float desiredAccuracyInMeters, float updateDistanceInMeters) override;
    void Stop() override;
    LocationServiceStatus Status() const override;
    LocationInfo LastData() const override;

    // The position metres north and east of a point, on a sphere.
    static void Offset(double latitude, double longitude, double north, double east, double& outLat, double& outLng);
    static double DistanceMetres(double lat1, double lng1, double lat2, double lng2);
    static constexpr double kEarthRadius = 6371000.0;

private:
    bool enabledByUser_ = true;
    LocationServiceStatus outcome_ = LocationServiceStatus::Running;
    double delay_ = 1.0;
    bool started_ = false;
    double startedAt_ = 0;
    bool hasFix_ = false;
    LocationInfo fix_;
    CallLog log_;
};

class CompassSandbox : public Compass {
public:
    // Sets the magnetic heading; the true heading is it plus the declination.
    void SetHeading(float magneticDegrees);
    void SetDeclination(float degrees) { declination_ = degrees; }
    // Turns the compass by degrees (clockwise positive).
    void Turn(float degrees) { SetHeading(magnetic_ + degrees); }
    const CallLog& Log() const { return log_; }

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    float MagneticHeading() const override { return enabled_ ? magnetic_ : 0.0f; }
    float TrueHeading() const override;

private:
    bool enabled_ = false;
    float magnetic_ = 0;
    float declination_ = 0;
    CallLog log_;
};

}  // namespace platform
