#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Pulses the alpha of the image and the text on its object between min and
// min + value, on game time.
class ColorTween : public engine::Behaviour {
public:
    float value = 0.5f;
    float min = 0.4f;
    float speed = 1.0f;

    // L - |(t mod 2L) - L|: runs from 0 up to L and back every 2L.
    static float PingPong(float t, float length);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Text> text_;
};
