#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Object;
class Text;
class Transform;
}  // namespace engine

// The capture rule: a tap (or the B key) is an attempt that costs one cover
// of the card's kind; it hits when the aiming point is within 800 units of
// the card and the yaw error below 15°. Arrows point toward the card while the
// aiming point is 650 units or more away.
class CaptureController : public engine::Behaviour {
public:
    static constexpr float kCaptureDistance = 800;
    static constexpr float kArrowsFrom = 650;
    static constexpr float kThinBelow = 1200, kThinHeight = 1200, kThinSide = 900;
    static constexpr float kTapSlop = 40;
    static constexpr double kDetailsAfter = 4, kButtonsBackAfter = 1, kHintOffAfter = 2.5;

    engine::Ref<engine::Text> CardCaptureStatus;
    engine::Ref<engine::Object> rightArrow, leftArrow, UpArrow, DownArrow;
    engine::Ref<engine::Transform> rotateCard;
    engine::Ref<engine::Transform> CaptureCam;
    engine::Ref<engine::Transform> card;
    engine::Vector2 mouseDownPos;
    float distance = 0;

    // The rule itself: a yaw error (degrees) and a distance between the card and the aiming point.
    static bool Hits(float yawDegrees, float distanceToCard, float greenTime);
    // A release this far from its press is still a tap.
    static bool IsTap(engine::Vector2 pressedAt, engine::Vector2 releasedAt);

    void AngleCapture();
    bool CanCapture();
    void UpdateArrows();
    void UpdateButtonStatus();
    // Whether an attempt may start now: none under way and the card not taken.
    bool AttemptOpen() const { return !pending_ && !captured_; }

    void Update() override;

private:
    float MeasureDistance();
    void Hit(int kind);
    void Miss(int kind);
    bool pending_ = false;   // a capture request under way
    bool captured_ = false;  // the card is taken
    bool pressed_ = false;
};
