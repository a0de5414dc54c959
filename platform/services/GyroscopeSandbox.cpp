/*
 * Turns a wanted camera pose into the attitude that would produce it, and gives that attitude out
 * only while the gyroscope is supported and enabled.
 */
#include "platform/services/GyroscopeSandbox.h"

#include <algorithm>
#include <string>

#include "engine/physics/Transform.h"

namespace platform {

engine::Quaternion GyroAttitude::FromCameraPose(engine::Quaternion pose) {
    // Undoes ToCameraPose in reverse order: the parent's turn comes off first, then z and w are
    // negated back.
    engine::Quaternion local = engine::Inverse(CameraParent()) * pose.Normalized();
    return {local.x, local.y, -local.z, -local.w};
}

void GyroscopeSandbox::SetYawPitch(float yawDegrees, float pitchDegrees) {
    yaw_ = engine::Repeat(yawDegrees, 360.0f);
    // Pitch stops short of straight up or down, while yaw wraps, 370 becoming 10.
    pitch_ = std::clamp(pitchDegrees, -89.0f, 89.0f);
    SetCameraPose(engine::Quaternion::Euler(pitch_, yaw_, 0));
}

void GyroscopeSandbox::SetEnabled(bool enabled) {
    log_.Record("SetEnabled", {enabled ? "true" : "false"});
    enabled_ = enabled;
}

engine::Quaternion GyroscopeSandbox::Attitude() const {
    if (!supported_ || !enabled_) return {0, 0, 0, 1};
    return attitude_;
}

void GyroscopeSandbox::SetUpdateInterval(float seconds) {
    log_.Record("SetUpdateInterval", {std::to_string(seconds)});
    interval_ = std::max(0.0f, seconds);
}

void GyroscopeSandbox::SetCompensateSensors(bool compensate) {
    log_.Record("SetCompensateSensors", {compensate ? "true" : "false"});
    compensate_ = compensate;
}

}  // namespace platform
