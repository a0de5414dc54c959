/*
 * Keeps an hour of day that is set from the device clock on start and on both pause and resume,
 * runs on with frame time, and drives the light, sky exposure and fog through two curves.
 */
#include "hunt/DayNightCycle.h"

#include <algorithm>
#include <ctime>

#include "engine/Time.h"
#include "engine/physics/Material.h"

float DayNightCycle::LocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<float>(local.tm_hour);
}

void DayNightCycle::Start() { currentTime = LocalHour(); }

void DayNightCycle::OnApplicationPause(bool) { currentTime = LocalHour(); }

void DayNightCycle::Update() { Advance(engine::Time::deltaTime); }

void DayNightCycle::Advance(float dt) {
    currentTime += dt / 3600.0f;
    if (currentTime > 24) currentTime = 0;
    if (engine::Light* light = directionLight.Get()) light->intensity = lightCruve.Evaluate(currentTime);
    const float sky = skyboxCurve.Evaluate(currentTime);
    if (skybox) skybox->SetFloat("_Exposure", sky);
    // The exposure may pass 1, but the fog mix stays within 0..1.
    const float blend = std::clamp(sky, 0.0f, 1.0f);
    engine::RenderSettings::Current().fogColor = engine::Color::Lerp(nightFogColor, dayFogColor, blend);
}
