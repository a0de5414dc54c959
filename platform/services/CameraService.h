#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace platform {

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

// A live camera picture: one texture refilled in place as frames arrive, its
// stamp touched with each.
class WebCamFeed {
public:
    virtual ~WebCamFeed() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual std::shared_ptr<const engine::Texture> Texture() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool VideoVerticallyMirrored() const = 0;
    // Clockwise degrees the picture must turn to stand upright.
    virtual int VideoRotationAngle() const = 0;
    virtual const std::string& DeviceName() const = 0;
};

// The device's cameras. Using one needs the "android.permission.CAMERA"
// permission of the permission service.
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual std::vector<WebCamDevice> Devices() const = 0;
    virtual bool HasAuthorization() const = 0;
    virtual void RequestAuthorization() = 0;
    // A feed of the named camera asking for that size and rate; nothing when there is no such camera.
    virtual std::shared_ptr<WebCamFeed> Open(const std::string& deviceName, int width, int height, int fps) = 0;
};

}  // namespace platform
