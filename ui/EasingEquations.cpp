/*
 * Evaluates each curve as a closed formula without any stored state. Apart from Linear, Spring and
 * Punch, the functions first turn end into the distance from start and add start back last. Most
 * in-out curves stretch value to 0..2, run the easing-in half below 1 and shift the rest for the
 * easing-out half, so that the halves meet midway. Only Spring clamps value; the others rely on
 * the caller to keep it within 0..1.
 */
#include "ui/EasingEquations.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// The elastic curves share one period and shift, the in-out one included.
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period puts the sine at -1 where the power of two is 1. That makes
// EaseInElastic run into its end value and EaseOutElastic leave from its start value without a
// jump.
constexpr float kElasticShift = kElasticPeriod / 4.0f;
}  // namespace

float EasingEquations::Linear(float start, float end, float value) { return start + (end - start) * value; }

float EasingEquations::Spring(float start, float end, float value) {
    // Above 1 the base 1 - v would be negative, and pow with the exponent 2.2 would give NaN.
    float v = std::clamp(value, 0.0f, 1.0f);
    // The sine term fades out as v nears 1, where the whole expression is exactly 1. It overshoots
    // on the way: v = 0.5 already gives about 1.05.
    v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * v;
}

float EasingEquations::EaseInQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}
float EasingEquations::EaseOutQuad(float start, float end, float value) {
    end -= start;
    // The parabola has its peak at value 1, so the curve arrives with no speed; at 0.5 it is
    // already 0.75 of the way.
    return -end * value * (value - 2) + start;
}
float EasingEquations::EaseInOutQuad(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value + start;
    value--;
    // Mirrors the first half: time 0.25 gives 0.125 of the range and time 0.75 gives 0.875.
    return -end / 2 * (value * (value - 2) - 1) + start;
}
float EasingEquations::EaseInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}
float EasingEquations::EaseOutCubic(float start, float end, float value) {
    value--;
    end -= start;
    return end * (value * value * value + 1) + start;
}
float EasingEquations::EaseInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value + start;
    // Maps 1..2 to -1..0, where the cube rises from -1 to 0. At the seam this half gives (-1 + 2)
    // / 2, the same 0.5 the first half ends on.
    value -= 2;
    return end / 2 * (value * value * value + 2) + start;
}
float EasingEquations::EaseInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}
float EasingEquations::EaseOutQuart(float start, float end, float value) {
    value--;
    end -= start;
    // An even power loses the sign of the shifted value, so the factor is negated here, unlike in
    // the cubic and quintic forms. At time 0.5 the result is 1 - 0.0625 = 0.9375.
    return -end * (value * value * value * value - 1) + start;
}
float EasingEquations::EaseInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value + start;
    value -= 2;
    return -end / 2 * (value * value * value * value - 2) + start;
}
float EasingEquations::EaseInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}
float EasingEquations::EaseOutQuint(float start, float end, float value) {
    value--;
    end -= start;
    return end * (value * value * value * value * value + 1) + start;
}
float EasingEquations::EaseInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value * value + start;
    value -= 2;
    return end / 2 * (value * value * value * value * value + 2) + start;
}
float EasingEquations::EaseInSine(float start, float end, float value) {
    end -= start;
    // This is the range times 1 - cos, written out; halfway through the time it has covered about
    // 0.29 of the range.
    return -end * std::cos(value / 1 * (kPi / 2)) + end + start;
}
float EasingEquations::EaseOutSine(float start, float end, float value) {
    end -= start;
    return end * std::sin(value / 1 * (kPi / 2)) + start;
}
float EasingEquations::EaseInOutSine(float start, float end, float value) {
    end -= start;
    return -end / 2 * (std::cos(kPi * value / 1) - 1) + start;
}
// The expo curves have no special case at their ends: they start 1/1024 of the
// way in and stop 1/1024 short, as the tuned animations expect.
float EasingEquations::EaseInExpo(float start, float end, float value) {
    end -= start;
    return end * std::pow(2.0f, 10 * (value / 1 - 1)) + start;
}
float EasingEquations::EaseOutExpo(float start, float end, float value) {
    end -= start;
    return end * (-std::pow(2.0f, -10 * value / 1) + 1) + start;
}
float EasingEquations::EaseInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    // Both halves are scaled by one half, so the gap at either end is 1/2048 of the range here.
    if (value < 1) return end / 2 * std::pow(2.0f, 10 * (value - 1)) + start;
    value--;
    return end / 2 * (-std::pow(2.0f, -10 * value) + 2) + start;
}
float EasingEquations::EaseInCirc(float start, float end, float value) {
    end -= start;
    // value must not exceed 1, or the root is taken of a negative number and yields NaN. At 0.6
    // the result is 1 - 0.8 = 0.2 of the range.
    return -end * (std::sqrt(1 - value * value) - 1) + start;
}
float EasingEquations::EaseOutCirc(float start, float end, float value) {
    value--;
    end -= start;
    return end * std::sqrt(1 - value * value) + start;
}
float EasingEquations::EaseInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return -end / 2 * (std::sqrt(1 - value * value) - 1) + start;
    value -= 2;
    return end / 2 * (std::sqrt(1 - value * value) + 1) + start;
}
float EasingEquations::EaseInBounce(float start, float end, float value) {
    end -= start;
    const float d = 1.0f;
    // Plays EaseOutBounce backward in time and upside down. It is called with start 0 because end
    // already holds the distance, and start is added once here.
    return end - EaseOutBounce(0, end, d - value) + start;
}
float EasingEquations::EaseOutBounce(float start, float end, float value) {
    value /= 1.0f;
    end -= start;
    // 7.5625 is 2.75 squared, so this first parabola reaches the full range exactly at 1/2.75. The
    // later ones are centred on their own spans and lifted by 0.75, 0.9375 and 0.984375, which
    // makes each of them touch the full range again where it meets its neighbour and at value 1.
    if (value < (1 / 2.75f)) return end * (7.5625f * value * value) + start;
    if (value < (2 / 2.75f)) {
        value -= (1.5f / 2.75f);
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < (2.5f / 2.75f)) {
        value -= (2.25f / 2.75f);
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= (2.625f / 2.75f);
    return end * (7.5625f * value * value + 0.984375f) + start;
}
float EasingEquations::EaseInOutBounce(float start, float end, float value) {
    end -= start;
    const float d = 1.0f;
    // Each half runs a full bounce at double speed and half height: time 0.25 takes EaseInBounce
    // at 0.5, which is 0.234375, and returns about 0.117 of the range.
    if (value < d / 2) return EaseInBounce(0, end, value * 2) * 0.5f + start;
    return EaseOutBounce(0, end, value * 2 - d) * 0.5f + end * 0.5f + start;
}
float EasingEquations::EaseInBack(float start, float end, float value) {
    end -= start;
    value /= 1;
    const float s = kBack;
    // The bracket is negative while value is below s / (s + 1), about 0.63, so the curve first
    // moves away from the end. It dips furthest near 0.42, by about a tenth of the range.
    return end * value * value * ((s + 1) * value - s) + start;
}
float EasingEquations::EaseOutBack(float start, float end, float value) {
    const float s = kBack;
    end -= start;
    value = value / 1 - 1;
    return end * (value * value * ((s + 1) * value + s) + 1) + start;
}
float EasingEquations::EaseInOutBack(float start, float end, float value) {
    float s = kBack;
    end -= start;
    value /= 0.5f;
    if (value < 1) {
        // Halving the curve would also halve its dip. The larger s, about 2.59, brings it back to
        // roughly a tenth of the whole range; the second half needs the same factor to match.
        s *= 1.525f;
        return end / 2 * (value * value * ((s + 1) * value - s)) + start;
    }
    value -= 2;
    s *= 1.525f;
    return end / 2 * (value * value * ((s + 1) * value + s) + 2) + start;
}
float EasingEquations::EaseInElastic(float start, float end, float value) {
    end -= start;
    const float d = 1.0f;
    // Without the exact cases the formula would be off by about 1/2048 of the range at value 0.
    if (value == 0) return start;
    if ((value /= d) == 1) return start + end;
    const float a = end;
    value -= 1;
    return -(a * std::pow(2.0f, 10 * value) * std::sin((value * d - kElasticShift) * (2 * kPi) / kElasticPeriod)) + start;
}
float EasingEquations::EaseOutElastic(float start, float end, float value) {
    end -= start;
    const float d = 1.0f;
    if (value == 0) return start;
    if ((value /= d) == 1) return start + end;
    const float a = end;
    // An oscillation around the end value that shrinks by a factor of 1024 over the pass. At value
    // 1 it would still be slightly off, hence the early return above.
    return a * std::pow(2.0f, -10 * value) * std::sin((value * d - kElasticShift) * (2 * kPi) / kElasticPeriod) + end +
           start;
}
float EasingEquations::EaseInOutElastic(float start, float end, float value) {
    end -= start;
    const float d = 1.0f;
    if (value == 0) return start;
    // Rescales value to 0..2 within the test, so the code below relies on this line having run.
    if ((value /= d / 2) == 2) return start + end;
    const float a = end;
    if (value < 1) {
        value -= 1;
        return -0.5f * (a * std::pow(2.0f, 10 * value) * std::sin((value * d - kElasticShift) * (2 * kPi) / kElasticPeriod)) +
               start;
    }
    value -= 1;
    return a * std::pow(2.0f, -10 * value) * std::sin((value * d - kElasticShift) * (2 * kPi) / kElasticPeriod) * 0.5f +
           end + start;
}
float EasingEquations::Punch(float amplitude, float value) {
    if (value == 0) return 0;
    if (value == 1) return 0;
    const float period = 1 * 0.3f;
    // Swings around 0 and not between two values, for callers that add it to a resting value. At
    // 0.075, a quarter period, it stands at about 0.59 of amplitude. The sine is not 0 at value 1,
    // which is why that end is handled above.
    return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * (2 * kPi) / period);
}
