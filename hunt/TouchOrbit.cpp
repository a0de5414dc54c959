/*
 * Each update is a chain of early exits: an open store or a touch block stops everything, then
 * comes a venue flight, then following the player, and last the free orbit. Touches only change
 * the yaw, pitch and distance fields, and the final step eases the camera toward the pose they
 * describe. A flight borrows the camera, so the starting pose is stored first and put back when
 * the flight ends, arrived or not.
 */
#include "hunt/TouchOrbit.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Pointer.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/Maps.h"

using engine::Quaternion;
using engine::Vector3;

// Wraps by one turn at most before limiting: 370 becomes 10, but 800 becomes 440 and ends at max.
float TouchOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

float TouchOrbit::ZoomLimit(float dist, float min, float max) { return std::clamp(dist, min, max); }

void TouchOrbit::ShowVenuetarget(engine::Object* venue, std::function<void()> reached) {
    engine::Transform* camera = engine::Transform::Ensure(GetObject());
    venuetarget = engine::Ref<engine::Object>(venue);
    showvenue = true;
    defaultPos = camera->Position();
    defaultRot = camera->LocalEulerAngles();
    venueReached = std::move(reached);
}

void TouchOrbit::Start() {
    if (!gameCamera) gameCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void TouchOrbit::EndFlight(engine::Transform& camera, bool arrived) {
    showvenue = false;
    venuetarget = {};
    camera.SetPosition(defaultPos);
    camera.SetLocalEulerAngles(defaultRot);
    // The callback leaves the field before it runs, so it can start another flight through
    // ShowVenuetarget without the new callback being cleared here.
    auto reached = std::move(venueReached);
    venueReached = nullptr;
    if (arrived && reached) reached();
}

void TouchOrbit::Fly(engine::Transform& camera) {
    engine::Object* venue = venuetarget.Get();
    if (!venue || venue->IsDestroying()) {
        // The venue went while the camera was on its way: nothing to arrive at.
        EndFlight(camera, false);
        return;
    }
    const Vector3 at = engine::Transform::Ensure(venue)->Position();
    // The step is a share of the remaining way per frame, not per second: 0.02 covers 2%. The
    // default offset puts the goal about 28.3 from the venue, inside the arrival distance of 40,
    // so the flight ends before the goal is reached.
    camera.SetPosition(Vector3::Lerp(camera.Position(), at + offset, std::clamp(smoothSpeed, 0.0f, 1.0f)));
    camera.LookAt(at);
    venuedistance = Vector3::Distance(camera.Position(), at);
    if (venuedistance <= kArrivalDistance) EndFlight(camera, true);
}

void TouchOrbit::Update() {
    CardHunterController* screen = CardHunterController::Instance();
    CardHunterUiManager* ui = screen ? screen->uimanger.Get() : nullptr;
    if (ui && (ui->isStoreOpen || screen->canBlockTouches)) return;
    const float dt = engine::Time::deltaTime;
    // Counts down during a flight too, but stands still while the check above returns.
    playerDirectionTime -= dt;
    engine::Transform& camera = *engine::Transform::Ensure(GetObject());
    if (showvenue && venuetarget) {
        Fly(camera);
        return;
    }
    // The flag is set but the reference is empty: restore the pose without the callback and carry
    // on in this same frame.
    if (showvenue) EndFlight(camera, false);
    engine::Transform* player = target.Get();
    if (!player) return;

    const std::vector<engine::Touch> touches = engine::Pointer::Touches();
    if (!touches.empty() && touches[0].phase == engine::TouchPhase::Began) {
        if (screen) {
            if (CardHunter::Maps* map = screen->map.Get()) map->CachePlayerPos();
            screen->IsPlayerMoving = false;
        }
        playerDirectionTime = kIdleSeconds;
    }
    if (touches.size() == 1 && touches[0].phase == engine::TouchPhase::Moved) {
        touch = touches[0];
        x += touch.deltaPosition.x * xSpeed * 0.02f;
        y -= touch.deltaPosition.y * ySpeed * 0.02f;
    } else if (touches.size() >= 2 &&
               (touches[0].phase == engine::TouchPhase::Moved || touches[1].phase == engine::TouchPhase::Moved)) {
        curDist = engine::Vector2::Distance(touches[0].position, touches[1].position);
        const float amount = (touches[0].deltaPosition - touches[1].deltaPosition).Magnitude() * pinchSpeed / 10;
        // Spreading fingers bring the camera nearer: deltas that differ by 5 give 5 * 4 / 10 = 2
        // units.
        distance += curDist > lastDist ? -amount : amount;
        lastDist = curDist;
    }

    const Vector3 targetAt = player->Position();
    if (screen && screen->IsPlayerMoving && playerDirectionTime <= 0) {
        position = targetAt - player->Forward() * distance;
        position.y = kFollowHeight;
        // Within 3 units the camera only turns and does not move.
        if (Vector3::Distance(camera.Position(), position) > 3)
            camera.SetPosition(Vector3::Lerp(camera.Position(), position, std::clamp(2 * dt, 0.0f, 1.0f)));
        camera.LookAt(targetAt);
        return;
    }
    distance = ZoomLimit(distance, minimumDistance, maximumDistance);
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    const Vector3 wanted = rotation * Vector3{0, 0, -distance} + targetAt;
    // A 0.1 s frame covers half of the remaining way; the clamp stops frames longer than 0.2 s
    // from overshooting.
    const float t = std::clamp(5 * dt, 0.0f, 1.0f);
    camera.localRotation = Quaternion::Lerp(camera.localRotation, rotation, t);
    camera.localPosition = Vector3::Slerp(camera.localPosition, wanted, t);
}
