#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AndroidSystem.h"
#include "platform/services/CallLog.h"
#include "platform/services/CameraService.h"

namespace platform {

// Cameras a test or the desktop feeds: a device list that is set, frames that
// are pushed into every playing feed, and the mirroring and turn a phone's
// camera reports. Authorization is the permission service's camera permission.
class CameraSandbox : public CameraService {
public:
    static constexpr const char* kPermission = "android.permission.CAMERA";
    explicit CameraSandbox(AndroidSystem* android) : android_(android) {}

    void SetDevices(std::vector<WebCamDevice> devices) { devices_ = std::move(devices); }
    // Copies the frame into the texture of every playing feed.
    void PushFrame(const engine::Texture& frame);
    void SetVerticallyMirrored(bool mirrored) { shared_->mirrored = mirrored; }
    void SetRotationAngle(int degrees) { shared_->angle = degrees; }
    bool VerticallyMirrored() const { return shared_->mirrored; }
    int RotationAngle() const { return shared_->angle; }
    // Whether any opened feed is playing (a desktop source only decodes then).
    bool AnyPlaying() const;
    const CallLog& Log() const { return shared_->log; }

    std::vector<WebCamDevice> Devices() const override { return devices_; }
    bool HasAuthorization() const override;
    void RequestAuthorization() override;
    std::shared_ptr<WebCamFeed> Open(const std::string& deviceName, int width, int height, int fps) override;

    struct Feed;
    // What feeds read of the sandbox; they may outlive it.
    struct Shared {
        bool mirrored = false;
        int angle = 0;
        CallLog log;
    };

private:
    AndroidSystem* android_;
    std::vector<WebCamDevice> devices_{{"Desktop camera", false}};
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::weak_ptr<Feed>> feeds_;
};

}  // namespace platform
