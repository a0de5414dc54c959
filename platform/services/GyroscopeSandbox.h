#pragma once

#include "platform/services/CallLog.h"
#include "platform/services/Gyroscope.h"

namespace platform {

// A gyroscope a test or the desktop turns: its orientation is set as the camera
// pose the capture view should end up with (yaw and pitch from the arrows or
// the right mouse button on the desktop).
class GyroscopeSandbox : public Gyroscope {
public:
    void SetSupported(bool supported) { supported_ = supported; }
    void SetAttitude(engine::Quaternion attitude) { attitude_ = attitude.Normalized(); }
    // The attitude whose conversion gives this camera pose.
    void SetCameraPose(engine::Quaternion pose) { SetAttitude(GyroAttitude::FromCameraPose(pose)); }
    // The pose as yaw (about up) and pitch (positive looks down), degrees.
    void SetYawPitch(float yawDegrees, float pitchDegrees);
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    const CallLog& Log() const { return log_; }

    bool Supported() const override { return supported_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    engine::Quaternion Attitude() const override;
    void SetUpdateInterval(float seconds) override;
    float UpdateInterval() const override { return interval_; }
    void SetCompensateSensors(bool compensate) override;
    bool CompensateSensors() const override { return compensate_; }

private:
    bool supported_ = true;
    bool enabled_ = false;
    bool compensate_ = true;
    float interval_ = 0.0167f;
    float yaw_ = 0, pitch_ = 0;
    engine::Quaternion attitude_ = GyroAttitude::FromCameraPose(engine::Quaternion::Identity());
    CallLog log_;
};

}  // namespace platform
