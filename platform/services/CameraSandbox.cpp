#include "platform/services/CameraSandbox.h"

#include <algorithm>

namespace platform {

struct CameraSandbox::Feed : WebCamFeed {
    Feed(std::shared_ptr<Shared> shared, std::string name) : shared(std::move(shared)), name(std::move(name)) {
        // Until the first frame, a small black picture, as phones give.
        texture->width = texture->height = 16;
        texture->pixels.assign(16 * 16 * 4, 0);
        for (size_t i = 3; i < texture->pixels.size(); i += 4) texture->pixels[i] = 255;
        texture->name = "WebCam";
    }
    void Play() override {
        shared->log.Record("Play", {name});
        playing = true;
    }
    void Stop() override {
        shared->log.Record("Stop", {name});
        playing = false;
    }
    bool IsPlaying() const override { return playing; }
    std::shared_ptr<const engine::Texture> Texture() const override { return texture; }
    int Width() const override { return texture->width; }
    int Height() const override { return texture->height; }
    bool VideoVerticallyMirrored() const override { return shared->mirrored; }
    int VideoRotationAngle() const override { return shared->angle; }
    const std::string& DeviceName() const override { return name; }

    std::shared_ptr<Shared> shared;
    std::string name;
    bool playing = false;
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>();
};

void CameraSandbox::PushFrame(const engine::Texture& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height * 4)
        return;
    feeds_.erase(std::remove_if(feeds_.begin(), feeds_.end(), [](const std::weak_ptr<Feed>& f) { return f.expired(); }),
                 feeds_.end());
    for (auto& weak : feeds_) {
        auto feed = weak.lock();
        if (!feed || !feed->playing) continue;
        engine::Texture& t = *feed->texture;
        t.width = frame.width;
        t.height = frame.height;
        t.pixels.assign(frame.pixels.begin(), frame.pixels.end());
        t.stamp.Touch();
    }
}

bool CameraSandbox::AnyPlaying() const {
    for (const auto& weak : feeds_)
        if (auto f = weak.lock(); f && f->playing) return true;
    return false;
}

bool CameraSandbox::HasAuthorization() const { return android_ && android_->CheckSelfPermission(kPermission); }

void CameraSandbox::RequestAuthorization() {
    shared_->log.Record("RequestAuthorization");
    if (android_) android_->RequestPermissions({kPermission});
}

std::shared_ptr<WebCamFeed> CameraSandbox::Open(const std::string& deviceName, int width, int height, int fps) {
    shared_->log.Record("Open", {deviceName, std::to_string(width), std::to_string(height), std::to_string(fps)});
    auto it = std::find_if(devices_.begin(), devices_.end(), [&](const WebCamDevice& d) { return d.name == deviceName; });
    if (it == devices_.end()) return nullptr;
    auto feed = std::make_shared<Feed>(shared_, deviceName);
    feeds_.push_back(feed);
    return feed;
}

}  // namespace platform
