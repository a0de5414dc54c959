#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Input.h"

namespace engine {
class Camera;
class Object;
class Transform;
}  // namespace engine

// The hunt map's camera: one finger orbits it around the player, two pinch it
// nearer or farther, it falls in behind a walking player after 10 s without a
// touch, and it flies toward a tapped venue and reports when it is close.
class TouchOrbit : public engine::Behaviour {
public:
    static constexpr float kArrivalDistance = 40;
    static constexpr float kFollowHeight = 25;
    static constexpr float kIdleSeconds = 10;

    float x = 0, y = 30;  // yaw and pitch, degrees
    float xSpeed = 12, ySpeed = 12, pinchSpeed = 4;
    float distance = 10, minimumDistance = 5, maximumDistance = 100;
    engine::Touch touch;
    float lastDist = 0, curDist = 0;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Transform> target;
    float yMinLimit = -20, yMaxLimit = 80;
    float smoothSpeed = 0.02f;
    // Where the camera stops relative to a venue: shorter than the arrival distance, so a flight ends.
    engine::Vector3 offset{0, 20, -20};
    bool showvenue = false;
    engine::Ref<engine::Object> venuetarget;
    float venuedistance = 0;
    std::function<void()> venueReached;
    engine::Vector3 defaultPos, defaultRot;
    bool isActivated = false;
    engine::Vector3 position;
    float playerDirectionTime = kIdleSeconds;

    static float ClampAngle(float angle, float min, float max);
    static float ZoomLimit(float dist, float min, float max);

    void ShowVenuetarget(engine::Object* venue, std::function<void()> reached);

    void Start() override;
    void Update() override;

private:
    void Fly(engine::Transform& camera);
    void EndFlight(engine::Transform& camera, bool arrived);
};
