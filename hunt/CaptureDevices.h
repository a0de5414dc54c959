#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class AspectRatioFitter;
class Camera;
class Image;
class Object;
class RawImage;
class RectTransform;
class Text;
class Transform;
struct Texture;
}  // namespace engine
namespace platform {
class WebCamFeed;
}

// The capture view's live camera picture over the whole screen. Only a camera
// facing the way the view asks for is opened; without one the picture keeps
// its default texture. The feed stops when the view goes.
class CameraFeedFullScreen : public engine::Behaviour {
public:
    static constexpr int kWidth = 1280, kHeight = 720, kFps = 30;

    bool camAvailable = false;
    std::shared_ptr<platform::WebCamFeed> cameraTexture;
    std::shared_ptr<const engine::Texture> defaultBackground;
    engine::Ref<engine::RawImage> background;
    engine::Ref<engine::AspectRatioFitter> fit;
    bool frontFacing = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine OpenRoutine();
};

// Turns the capture view's 3D camera with the phone: the attitude under a
// parent turned 90° about x, so the phone held upright looks at the horizon.
// Without a gyroscope, or after a capture, the camera settles to straight
// ahead and the card is put there.
class GyroRotate : public engine::Behaviour {
public:
    static constexpr float kRestPitch = 270;
    static constexpr float kSettlePerSecond = 0.001f;

    bool MovetoCenter = false;
    engine::Ref<engine::Text> angle;
    float minX = -360, maxX = 360, minY = -45, maxY = 45;
    float sensX = 100, sensY = 100;
    float rotationY = 0, rotationX = 0;
    float x = 0, y = 0, z = 0;
    // The card's pivot, put straight ahead when the camera settles.
    engine::Ref<engine::Transform> cardPivot;
    engine::Ref<engine::Object> cameraParent;

    // How far the settling has gone: seconds since the app started × 0.001, never past 1.
    static float SettleFactor(double secondsSinceStart);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Settle();
};

// Puts the hunted card at a random bearing around the user: its parent, the
// pivot at the camera, turns to a whole number of degrees from 0 to 179.
// Space draws a new bearing.
class MoveObjectInArc : public engine::Behaviour {
public:
    float angle = 0, x1 = 0;
    float speed = 0.1f;
    float offset = 10;
    engine::Ref<engine::Transform> point;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::RectTransform> cardImage;
    float angleDirection = 0, targetAngle = 0;
    float moveYStart = 0, moveYEnd = 0;

    void RotateRadmom();
    void SetBearing(int degrees);
    // +1 or -1 by the side of target from forward about up; 0 on the line.
    static float AngleDir(engine::Vector3 forward, engine::Vector3 target, engine::Vector3 up);
    // Whether a corner of the card's picture is on screen as the camera sees it.
    bool IsVisibleFrom() const;
    // Whether the object lies in front of point.
    bool IsInFront() const;

    void Start() override;
    void Update() override;
};
