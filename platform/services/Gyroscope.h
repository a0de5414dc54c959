#pragma once

#include "engine/Math.h"

namespace platform {

// The device's gyroscope: its attitude is the phone's orientation in space.
class Gyroscope {
public:
    virtual ~Gyroscope() = default;
    virtual bool Supported() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    // All zero but w when there is no gyroscope or it is off.
    virtual engine::Quaternion Attitude() const = 0;
    virtual void SetUpdateInterval(float seconds) = 0;
    virtual float UpdateInterval() const = 0;
    virtual void SetCompensateSensors(bool compensate) = 0;
    virtual bool CompensateSensors() const = 0;
};

// How the capture view turns an attitude into its camera: the camera's
// rotation is the attitude with z and w negated, under a parent turned 90°
// about x.
struct GyroAttitude {
    static engine::Quaternion CameraParent() { return engine::Quaternion::Euler(90, 0, 0); }
    static engine::Quaternion ToCameraLocal(engine::Quaternion attitude) {
        return {attitude.x, attitude.y, -attitude.z, -attitude.w};
    }
    // The camera's rotation in the world for an attitude, and back.
    static engine::Quaternion ToCameraPose(engine::Quaternion attitude) { return CameraParent() * ToCameraLocal(attitude); }
    static engine::Quaternion FromCameraPose(engine::Quaternion pose);
};

}  // namespace platform
