#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"

// A countdown in whole-second steps on an object of its own. At zero it raises
// its event and destroys itself. Survives scene changes; owners end it early
// with DestroyTime.
class Timer : public engine::Behaviour {
public:
    float currenttime = 0.0f;
    float totaltime = 0.0f;
    std::shared_ptr<engine::Event<>> m_MyEvent;
    bool pause = false;
    float tick = 0.0f;
    int64_t t = 0;  // scratch time span of GetFormatedText, in milliseconds

    static Timer* Createtimer(float duration, std::function<void()> callback, const std::string& name);

    void Starttimer(float duration, std::function<void()> callback);
    void Pausetime() { pause = true; }
    void Resumetime() { pause = false; }
    void ChangeTime(float seconds) { currenttime = seconds; }
    // "mm:ss" below one hour, else "hh:mm:ss" with every hour counted (25:00:00 for a day and an hour).
    std::string GetFormatedText();
    void DestroyTime();

    void Update() override;
};
