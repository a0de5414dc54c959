#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Plays a clip on the game clock (unscaled time, as sound does not slow with
// the time scale) through the current AudioDevice.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip.
    float Time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Loudness() const { return mute ? 0.0f : volume; }
    bool playing_ = false;
    bool paused_ = false;
    double delay_ = 0;
    bool started_ = false;
    double time_ = 0;
    int oneShots_ = 0;
};

}  // namespace engine
