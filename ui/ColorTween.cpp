/*
 * Sets the alpha of an image, a text or both on each Update; Start looks them up, and a missing
 * one is skipped.
 */
#include "ui/ColorTween.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

float ColorTween::PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    float period = 2.0f * length;
    float m = std::fmod(t, period);
    // fmod keeps the sign of t: with length 0.5, t = -0.2 becomes 0.8 and yields 0.2.
    if (m < 0) m += period;
    m = std::clamp(m, 0.0f, period);
    return length - std::fabs(m - length);
}

void ColorTween::Start() {
    image_ = GetComponent<engine::Image>();
    text_ = GetComponent<engine::Text>();
}

void ColorTween::Update() {
    float alpha = min + PingPong(static_cast<float>(engine::Time::time) * speed, value);
    if (engine::Image* image = image_.Get()) image->color.a = alpha;
    if (engine::Text* text = text_.Get()) text->color.a = alpha;
}
