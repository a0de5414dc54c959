#pragma once

namespace platform {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

// One fix of the device's position.
struct LocationInfo {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    float horizontalAccuracy = 0;  // metres
    double timestamp = 0;          // seconds since 1970
};

// The device's location service, polled by the app every frame.
class LocationService {
public:
    virtual ~LocationService() = default;
    // The user has location switched on for the device.
    virtual bool IsEnabledByUser() const = 0;
    virtual void Start(float desiredAccuracyInMeters, float updateDistanceInMeters) = 0;
    virtual void Stop() = 0;
    virtual LocationServiceStatus Status() const = 0;
    // The last fix; all zero before the first.
    virtual LocationInfo LastData() const = 0;
};

// The device's compass, degrees clockwise from north.
class Compass {
public:
    virtual ~Compass() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual float MagneticHeading() const = 0;
    virtual float TrueHeading() const = 0;
};

}  // namespace platform
