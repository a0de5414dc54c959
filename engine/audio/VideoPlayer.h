#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

// Plays a video of known length on unscaled time and raises loopPointReached
// when it reaches its end. Nothing is decoded; a renderer may show a frame.
class VideoPlayer : public Behaviour {
public:
    std::string clipName;
    std::string url;
    double length = 0;  // seconds
    bool isLooping = false;
    bool playOnAwake = false;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    void SetTime(double t) { time_ = t < 0 ? 0 : t; }

    void OnEnable() override;
    void OnDisable() override { playing_ = false; }
    void Update() override;

private:
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
