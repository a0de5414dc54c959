#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/EasingControl.h"

namespace engine {
class RectTransform;
}

// An easing control with the toolkit's default duration and equation that
// removes itself from its object once it completes.
class Tweener : public EasingControl {
public:
    static inline float DefaultDuration = 1.0f;
    static inline EasingEquations::Equation DefaultEquation = &EasingEquations::EaseInOutQuad;

    bool destroyOnComplete = true;

    Tweener() {
        duration = DefaultDuration;
        equation = DefaultEquation;
    }

protected:
    void OnComplete() override;
};

// Interpolates a 3D vector with the eased value.
class Vector3Tweener : public Tweener {
public:
    engine::Vector3 startTweenValue;
    engine::Vector3 endTweenValue;
    engine::Vector3 currentTweenValue;

protected:
    void OnUpdate() override;
};

// Applies the tweened vector to the anchored position of its object's rectangle.
class AnchorPositionTweener : public Vector3Tweener {
public:
    void Awake() override;

protected:
    void OnUpdate() override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

// Starts an anchored-position tween on a rectangle's object.
struct LayoutRectAnimationExtensions {
    static Tweener* AnchorTo(engine::RectTransform* rect, engine::Vector3 position);
    static Tweener* AnchorTo(engine::RectTransform* rect, engine::Vector3 position, float duration);
    static Tweener* AnchorTo(engine::RectTransform* rect, engine::Vector3 position, float duration,
                             EasingEquations::Equation equation);
};
