/*
 * Drives the devices behind the capture view: the live camera picture, the 3D camera that follows
 * the phone's attitude, and the bearing at which the card stands. The camera feed is opened once
 * by a routine, and its shape and orientation are then applied on each update. GyroRotate either
 * follows the sensor or settles to rest, and settling also turns the card's pivot straight ahead.
 * MoveObjectInArc turns the card's parent to a bearing, so the bearing holds only while GyroRotate
 * is following the sensor if both work on the same pivot.
 */
#include "hunt/CaptureDevices.h"

#include <algorithm>
#include <random>

#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "platform/services/CameraService.h"
#include "platform/services/Gyroscope.h"
#include "platform/services/Services.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// ---- the camera picture ----

void CameraFeedFullScreen::Start() { StartRoutine(OpenRoutine()); }

// Each early exit leaves camAvailable false and the picture's own texture in place, and Update
// then does nothing. The flag is set last, when the feed is playing and its texture is shown.
engine::Routine CameraFeedFullScreen::OpenRoutine() {
    engine::RawImage* picture = background.Get();
    if (picture) defaultBackground = picture->texture;
    platform::CameraService& cameras = platform::Services::Cameras();
    const std::vector<platform::WebCamDevice> devices = cameras.Devices();
    if (devices.empty()) co_return;
    // Takes the first device facing the wanted way; a camera facing the other way is not used as a
    // substitute.
    auto facing = std::find_if(devices.begin(), devices.end(),
                               [this](const platform::WebCamDevice& d) { return d.isFrontFacing == frontFacing; });
    if (facing == devices.end()) co_return;
    cameraTexture = cameras.Open(facing->name, kWidth, kHeight, kFps);
    if (!cameraTexture) co_return;
    cameraTexture->Play();
    if (picture) picture->texture = cameraTexture->Texture();
    camAvailable = true;
}

void CameraFeedFullScreen::Update() {
    if (!camAvailable || !cameraTexture) return;
    const int w = cameraTexture->Width(), h = cameraTexture->Height();
    // The height is tested because a feed may report no size yet, and dividing by it would spoil
    // the layout. A 1280 × 720 feed gives about 1.78.
    if (engine::AspectRatioFitter* fitter = fit.Get(); fitter && h > 0) fitter->aspectRatio = static_cast<float>(w) / h;
    engine::RawImage* picture = background.Get();
    if (!picture) return;
    // The feed may hand out a different texture object later, so the picture is kept in step with
    // it.
    if (picture->texture != cameraTexture->Texture()) picture->texture = cameraTexture->Texture();
    engine::RectTransform* rect = engine::RectTransform::Of(picture->GetObject());
    if (!rect) return;
    // The feed's pixels are left as they come, and the picture is turned instead: a vertically
    // mirrored feed is flipped by a y scale of -1, and a reported rotation of 90° becomes -90°
    // about z.
    const float ys = cameraTexture->VideoVerticallyMirrored() ? -1.0f : 1.0f;
    rect->localScale = {1, ys, 1};
    rect->localEulerAngles = {0, 0, -static_cast<float>(cameraTexture->VideoRotationAngle())};
}

// The camera is the phone's: it stops with the view.
void CameraFeedFullScreen::OnDisable() {
    if (cameraTexture) cameraTexture->Stop();
}

// Stops the feed before letting go of it, and clears the flag so that a later Update returns at
// once.
void CameraFeedFullScreen::OnDestroy() {
    if (cameraTexture) cameraTexture->Stop();
    cameraTexture.reset();
    camAvailable = false;
}

// ---- the gyroscope ----

float GyroRotate::SettleFactor(double secondsSinceStart) {
    // At 120 seconds the factor is 0.12; from 1000 seconds on it is 1.
    return static_cast<float>(std::clamp(secondsSinceStart * kSettlePerSecond, 0.0, 1.0));
}

void GyroRotate::Start() {
    platform::Gyroscope& gyro = platform::Services::Gyro();
    gyro.SetEnabled(true);
    Transform* camera = Transform::Ensure(GetObject());
    if (gyro.Supported()) {
        // The new parent takes the camera's place in the tree and its position before the camera
        // is moved under it. It carries the fixed turn, so that Update has only the camera's local
        // rotation to write.
        engine::Object* parent = engine::Object::Create("CameraParent", GetObject()->Parent());
        Transform* parentT = Transform::Ensure(parent);
        parentT->SetPosition(camera->Position());
        GetObject()->SetParent(parent);
        parentT->localRotation = platform::GyroAttitude::CameraParent();
        cameraParent = engine::Ref<engine::Object>(parent);
        if (CardHunterController* screen = CardHunterController::Instance())
            if (CardHunterUiManager* ui = screen->uimanger.Get()) ui->stateviews.push_back(cameraParent);
        gyro.SetUpdateInterval(0.01f);
        gyro.SetCompensateSensors(false);
    } else {
        rotationY = camera->LocalEulerAngles().y;
    }
    MovetoCenter = false;
}

// Enabling the component again ends a settling in progress, and the camera goes back to following
// the phone.
void GyroRotate::OnEnable() { MovetoCenter = false; }

// Called on each update while settling, so the factor is the share of the remaining turn covered
// per call: about 12% at two minutes into the run, and the whole turn at once after 1000 seconds.
// Under the parent's 90° the rest pitch of 270° makes a full 360°, which is level. The card's
// pivot is not blended but put straight at once.
void GyroRotate::Settle() {
    Transform* camera = Transform::Ensure(GetObject());
    camera->localRotation = Quaternion::Lerp(camera->localRotation, Quaternion::Euler(kRestPitch, 0, 0),
                                             SettleFactor(engine::Time::unscaledTime));
    if (Transform* pivot = cardPivot.Get()) pivot->localRotation = Quaternion::Identity();
}

void GyroRotate::Update() {
    platform::Gyroscope& gyro = platform::Services::Gyro();
    if (MovetoCenter) {
        Settle();
        return;
    }
    if (!gyro.Enabled()) gyro.SetEnabled(true);
    const Quaternion attitude = gyro.Attitude();
    // An attitude with x, y and z all zero is taken as no reading, and the camera settles instead
    // of snapping to it. One component other than zero is enough to follow the sensor.
    if ((attitude.x != 0 || attitude.y != 0 || attitude.z != 0) && gyro.Enabled())
        Transform::Ensure(GetObject())->localRotation = platform::GyroAttitude::ToCameraLocal(attitude);
    else
        Settle();
}

// ---- the card's bearing ----

void MoveObjectInArc::Start() { RotateRadmom(); }

// The generator is seeded once per thread and then reused. Both ends of the range can be drawn, so
// the card lands somewhere within half a turn.
void MoveObjectInArc::RotateRadmom() {
    static thread_local std::mt19937 random{std::random_device{}()};
    SetBearing(std::uniform_int_distribution<int>(0, 179)(random));
}

// Only the y angle changes; the pivot's x and z tilt are kept. Without a parent there is nothing
// to turn, and targetAngle keeps its old value.
void MoveObjectInArc::SetBearing(int degrees) {
    engine::Object* parent = GetObject()->Parent();
    if (!parent) return;
    Transform* pivot = Transform::Ensure(parent);
    const Vector3 angles = pivot->LocalEulerAngles();
    pivot->SetLocalEulerAngles({angles.x, static_cast<float>(degrees), angles.z});
    targetAngle = static_cast<float>(degrees);
}

// With forward (0, 0, 1), target (1, 0, 0) and up (0, 1, 0) the cross product is (0, 1, 0) and the
// result +1. A target straight behind lies on the line too and gives 0.
float MoveObjectInArc::AngleDir(Vector3 forward, Vector3 target, Vector3 up) {
    const float side = Vector3::Dot(Vector3::Cross(forward, target), up);
    return side > 0 ? 1.0f : side < 0 ? -1.0f : 0.0f;
}

bool MoveObjectInArc::IsVisibleFrom() const {
    const engine::Camera* camera = m_camera.Get();
    if (!camera) return false;
    const Transform* card = Transform::Ensure(GetObject());
    const Vector3 centre = card->Position();
    // Half the card's width and height: with offset 10 they are 350 and 490 units, so the corners
    // span 700 × 980.
    const Vector3 right = card->Right() * (offset * 35), up = card->Up() * (offset * 49);
    for (const Vector3& corner : {centre - right - up, centre + right - up, centre - right + up, centre + right + up}) {
        const Vector3 v = camera->WorldToViewportPoint(corner);
        // The depth test comes first because a point behind the camera can still project to
        // coordinates between 0 and 1. One corner inside the screen is enough, edges included.
        if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return true;
    }
    return false;
}

bool MoveObjectInArc::IsInFront() const {
    const Transform* from = point.Get();
    if (!from) return false;
    const Vector3 toObject = Transform::Ensure(GetObject())->Position() - from->Position();
    // Positive means less than 90° away from the forward direction; an object exactly to the side
    // does not count as in front.
    return Vector3::Dot(from->Forward(), toObject) > 0;
}

void MoveObjectInArc::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) RotateRadmom();
}
