#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/AnimationCurve.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

// Lights the hunt's map by the local hour: the light's intensity, the sky's
// exposure and the fog between its night and day colours follow curves by hour.
class DayNightCycle : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> skybox;
    engine::Ref<engine::Light> directionLight;
    float currentTime = 0;  // hours, 0..24
    engine::AnimationCurve lightCruve;
    engine::AnimationCurve skyboxCurve;
    engine::AnimationCurve fogCurve;  // not used
    engine::Color nightFogColor{0.10f, 0.12f, 0.22f, 1};
    engine::Color dayFogColor{0.78f, 0.86f, 0.94f, 1};
    engine::Color mrngFogColor{0.95f, 0.80f, 0.65f, 1};  // not used

    // The hour the clock shows now, whole.
    static float LocalHour();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // One step of the cycle by dt seconds.
    void Advance(float dt);
};
