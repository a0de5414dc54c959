/*
 * Computes luminance and contrast of sRGB colours; Luminance ignores alpha, so flatten a
 * translucent colour with Over first.
 */
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace theme {

namespace {
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Lighter over darker makes argument order irrelevant: equal colours give 1, black and white
    // 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color under) {
    const float t = top.a;
    return {top.r * t + under.r * (1 - t), top.g * t + under.g * (1 - t), top.b * t + under.b * (1 - t), 1.0f};
}

}  // namespace theme
