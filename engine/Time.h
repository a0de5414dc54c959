#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Frame time as the app reads it. Written by Engine::Tick at the start of each frame.
struct Time {
    static inline float deltaTime = 0.0f;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    static inline float timeScale = 1.0f;          // set by the app
    static inline double time = 0.0;               // scaled seconds since start
    static inline double unscaledTime = 0.0;       // unscaled seconds since start
    static inline int64_t frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = 0.0;
        frameCount = 0;
        fixedDeltaTime = 0.02f;
    }
};

// Source of elapsed seconds for the run loop. Tests use a manual clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
