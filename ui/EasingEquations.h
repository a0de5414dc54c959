/*
 * Offers the curves as static functions with one shared signature, so that a caller can hold any
 * of them except Punch as an Equation pointer and switch curves at run time. Punch takes an
 * amplitude in place of start and end and does not fit that type. The functions keep no state, so
 * calls may come in any order.
 */
#pragma once

#include <functional>

// Penner's easing curves as functions of (start, end, value), value being the
// normalized time 0..1, in single precision. A few members keep the shape the
// list animations were tuned with (see the .cpp).
class EasingEquations {
public:
    using Equation = float (*)(float start, float end, float value);

    static float Linear(float start, float end, float value);
    // Rises past end before settling on it, and holds its end values when value leaves 0..1.
    static float Spring(float start, float end, float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    // Callers that need the exact end value must set it themselves after the last step.
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    // Outside 0..1 these can return NaN.
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    // The bounces stay between start and end.
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    // These leave the range between start and end for part of the way, so the receiver must accept
    // such values.
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    // Also swing outside the range, but return exactly start at 0 and start + (end - start) at 1.
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
    // A decaying shake: 0 at both ends.
    static float Punch(float amplitude, float value);
};
