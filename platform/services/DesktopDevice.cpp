#include "platform/services/DesktopDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Input.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/MjpegStream.h"
#include "platform/services/GpxTrack.h"
#include "platform/services/Services.h"

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kStillRepeat = 0.5;     // seconds between pushes of a still picture
constexpr double kFrameInterval = 1.0 / 30;
constexpr int kPatternWidth = 640, kPatternHeight = 360;

engine::Texture TestPattern(double time) {
    static const uint8_t bars[7][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                       {235, 16, 235},  {235, 16, 16},  {16, 16, 235}};
    engine::Texture t;
    t.width = kPatternWidth;
    t.height = kPatternHeight;
    t.name = "TestPattern";
    t.pixels.resize(static_cast<size_t>(t.width) * t.height * 4);
    const int sweep = static_cast<int>(std::fmod(time * 120, t.width));
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
            const uint8_t* c = bars[x * 7 / t.width];
            bool line = std::abs(x - sweep) < 3;
            p[0] = line ? 0 : c[0];
            p[1] = line ? 0 : c[1];
            p[2] = line ? 0 : c[2];
            p[3] = 255;
        }
    return t;
}
}  // namespace

struct DesktopDevice::State {
    std::optional<GpxTrack> track;
    double gpxSpeed = 1;
    double trackTime = 0;
    // Camera
    std::shared_ptr<engine::Texture> still;
    std::shared_ptr<std::string> mjpeg;
    std::vector<std::string_view> frames;
    size_t nextFrame = 0;
    bool decoding = false;
    double lastPush = -1e9;
    engine::Vector2 lastMouse;
};

namespace {
void Walk(DesktopDevice::State& s, float dt) {
    using engine::Input;
    using engine::KeyCode;
    Sandboxes& sb = Services::Sandbox();
    LocationSandbox& location = sb.location;
    if (s.track) {
        if (location.Status() == LocationServiceStatus::Stopped) return;
        s.trackTime += dt * s.gpxSpeed;
        GpxTrack::Point p = s.track->At(s.trackTime);
        location.SetFix(p.latitude, p.longitude, p.elevation);
        sb.compass.SetHeading(s.track->CourseAt(s.trackTime));
        return;
    }
    if (sb.compass.Enabled()) {
        float turn = (Input::GetKey(KeyCode::E) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::Q) ? 1.0f : 0.0f);
        if (turn != 0) sb.compass.Turn(turn * DesktopDevice::kCompassTurnSpeed * dt);
    }
    if (location.Status() != LocationServiceStatus::Running) return;
    double ahead = (Input::GetKey(KeyCode::W) ? 1 : 0) - (Input::GetKey(KeyCode::S) ? 1 : 0);
    double aside = (Input::GetKey(KeyCode::D) ? 1 : 0) - (Input::GetKey(KeyCode::A) ? 1 : 0);
    if (ahead == 0 && aside == 0) return;
    double len = std::sqrt(ahead * ahead + aside * aside);
    bool run = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    double metres = DesktopDevice::kWalkSpeed * (run ? DesktopDevice::kRunFactor : 1) * dt / len;
    // Forward is where the compass points.
    double h = sb.compass.MagneticHeading() * kPi / 180;
    double north = (ahead * std::cos(h) - aside * std::sin(h)) * metres;
    double east = (ahead * std::sin(h) + aside * std::cos(h)) * metres;
    location.MoveMetres(north, east);
}

void TurnPhone(DesktopDevice::State& s, float dt) {
    using engine::Input;
    using engine::KeyCode;
    GyroscopeSandbox& gyro = Services::Sandbox().gyroscope;
    engine::Vector2 mouse = Input::MousePosition();
    engine::Vector2 drag = mouse - s.lastMouse;
    s.lastMouse = mouse;
    if (!gyro.Supported() || !gyro.Enabled()) return;
    float yaw = ((Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f)) *
                DesktopDevice::kPhoneTurnSpeed * dt;
    float pitch = ((Input::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f)) *
                  DesktopDevice::kPhoneTurnSpeed * dt;
    if (Input::GetMouseButton(1) && !Input::GetMouseButtonDown(1)) {
        // Dragging right turns the phone right; dragging up (screen y grows upward) tilts it up.
        yaw += drag.x * DesktopDevice::kPhoneDragDegreesPerPoint;
        pitch -= drag.y * DesktopDevice::kPhoneDragDegreesPerPoint;
    }
    if (yaw != 0 || pitch != 0) gyro.SetYawPitch(gyro.Yaw() + yaw, gyro.Pitch() + pitch);
}

void FeedCamera(const std::shared_ptr<DesktopDevice::State>& state) {
    DesktopDevice::State& s = *state;
    CameraSandbox& camera = Services::Sandbox().camera;
    if (!camera.AnyPlaying()) return;
    const double now = engine::Time::unscaledTime;
    if (s.still) {
        if (now - s.lastPush < kStillRepeat) return;
        s.lastPush = now;
        camera.PushFrame(*s.still);
        return;
    }
    if (!s.frames.empty()) {
        if (s.decoding || now - s.lastPush < kFrameInterval) return;
        s.decoding = true;
        s.lastPush = now;
        std::string_view frame = s.frames[s.nextFrame];
        s.nextFrame = (s.nextFrame + 1) % s.frames.size();
        // The file's bytes stay alive with the job; the state may be gone when it is done.
        std::shared_ptr<std::string> keep = s.mjpeg;
        Worker::Run<std::optional<engine::Texture>>(
            [frame, keep] { return ImageDecoder::Decode(frame, "WebCam"); },
            [weak = std::weak_ptr<DesktopDevice::State>(state)](std::optional<engine::Texture> picture) {
                auto st = weak.lock();
                if (!st) return;
                st->decoding = false;
                if (picture) Services::Sandbox().camera.PushFrame(*picture);
            });
        return;
    }
    if (now - s.lastPush < kFrameInterval * 2) return;
    s.lastPush = now;
    camera.PushFrame(TestPattern(now));
}
}  // namespace

bool DesktopDevice::Install(engine::Engine& engine, const Options& options, std::string& error) {
    auto state = std::make_shared<State>();
    Sandboxes& sb = Services::Sandbox();
    if (!options.gpxFile.empty()) {
        std::string why;
        state->track = GpxTrack::Load(options.gpxFile, why);
        if (!state->track) {
            error = "GPX track " + options.gpxFile + ": " + why;
            return false;
        }
        if (!(options.gpxSpeed > 0 && options.gpxSpeed <= 1000)) {
            error = "--gpx-speed must be above 0 and at most 1000";
            return false;
        }
        state->gpxSpeed = options.gpxSpeed;
        const GpxTrack::Point& first = state->track->Points().front();
        sb.location.SetFix(first.latitude, first.longitude, first.elevation);
        sb.compass.SetHeading(state->track->CourseAt(0));
    } else {
        sb.location.SetFix(options.latitude.value_or(kHuntCentreLatitude), options.longitude.value_or(kHuntCentreLongitude));
    }
    if (options.locationFails) sb.location.SetOutcome(LocationServiceStatus::Failed);
    sb.gyroscope.SetSupported(!options.noGyro);
    if (!options.cameraImage.empty()) {
        auto bytes = Files::ReadAll(options.cameraImage);
        auto picture = bytes ? ImageDecoder::Decode(*bytes, "WebCam") : std::nullopt;
        if (!picture) {
            error = "camera picture " + options.cameraImage + (bytes ? ": it is not a PNG or JPEG picture" : ": it cannot be read");
            return false;
        }
        state->still = std::make_shared<engine::Texture>(std::move(*picture));
    } else if (!options.cameraMjpeg.empty()) {
        std::error_code ec;
        auto size = std::filesystem::file_size(options.cameraMjpeg, ec);
        auto bytes = !ec && size <= kMaxMjpegBytes ? Files::ReadAll(options.cameraMjpeg) : std::nullopt;
        if (bytes) state->mjpeg = std::make_shared<std::string>(std::move(*bytes));
        if (state->mjpeg) state->frames = MjpegStream::SplitFrames(*state->mjpeg);
        if (state->frames.empty()) {
            error = "camera video " + options.cameraMjpeg +
                    (!ec && size > kMaxMjpegBytes ? ": it is larger than 256 MB"
                     : !state->mjpeg           ? ": it cannot be read"
                                               : ": it holds no JPEG frames");
            return false;
        }
    }
    state->lastMouse = engine::Input::MousePosition();
    engine.AddSystem(engine::Phase::Input, [state] {
        const float dt = engine::Time::unscaledDeltaTime;
        Walk(*state, dt);
        TurnPhone(*state, dt);
        FeedCamera(state);
    });
    return true;
}

std::string DesktopDevice::Status() {
    Sandboxes& sb = Services::Sandbox();
    LocationInfo fix = sb.location.LastData();
    char text[160];
    std::snprintf(text, sizeof text, "%.6f, %.6f · heading %.0f° · phone %.0f°/%.0f°", fix.latitude, fix.longitude,
                  static_cast<double>(sb.compass.MagneticHeading()), static_cast<double>(sb.gyroscope.Yaw()),
                  static_cast<double>(sb.gyroscope.Pitch()));
    return text;
}

}  // namespace platform
