#pragma once

namespace engine {

// The standard easing curves (Penner), from progress 0..1 to eased progress.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress; 0 maps to 0 and 1 to 1 for every curve. Input outside 0..1 is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
