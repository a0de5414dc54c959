/*
 * Tracks the playback position of a clip by frame time and reports starts, stops and pauses to the
 * current device. Update counts down the delay, sends Play when it runs out, then advances the
 * position to the end or around the loop. The started_ flag records that the device was sent Play,
 * and the other events are sent only while it is set, apart from one-shots, which leave this state
 * alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    // Sent before the fields are reset, so restarting a sound first ends the old one.
    if (playing_ && started_) AudioDevice::Current().OnEvent(AudioDevice::Action::Stop, Name(), clip.get(), Loudness(), loop);
    playing_ = true;
    paused_ = false;
    started_ = false;
    time_ = 0;
    delay_ = seconds > 0 ? seconds : 0;
    if (delay_ <= 0 && clip) {
        started_ = true;
        AudioDevice::Current().OnEvent(AudioDevice::Action::Play, Name(), clip.get(), Loudness(), loop);
    }
    if (!clip) playing_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioDevice::Current().OnEvent(AudioDevice::Action::OneShot, Name(), oneShot.get(), Loudness() * volumeScale, false);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    // During the delay the device has not been sent Play yet, so the pause only holds the
    // countdown.
    if (started_) AudioDevice::Current().OnEvent(AudioDevice::Action::Pause, Name(), clip.get(), Loudness(), loop);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (started_) AudioDevice::Current().OnEvent(AudioDevice::Action::Resume, Name(), clip.get(), Loudness(), loop);
}

void AudioSource::Stop() {
    if (!playing_) return;
    // Kept because the flags are cleared before the event is sent.
    bool wasStarted = started_;
    playing_ = paused_ = started_ = false;
    time_ = 0;
    if (wasStarted) AudioDevice::Current().OnEvent(AudioDevice::Action::Stop, Name(), clip.get(), Loudness(), loop);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    double dt = engine::Time::unscaledDeltaTime;
    if (!started_) {
        delay_ -= dt;
        if (delay_ > 1e-9) return;
        // The part of the frame after the delay ran out counts as playing time: 0.1 s of delay in
        // a 0.25 s frame starts the clip 0.15 s in.
        dt = -delay_;
        delay_ = 0;
        started_ = true;
        AudioDevice::Current().OnEvent(AudioDevice::Action::Play, Name(), clip.get(), Loudness(), loop);
    }
    time_ += dt;
    double len = clip ? clip->length : 0;
    if (time_ + 1e-6 >= len) {
        if (loop && len > 0) {
            while (time_ >= len) time_ -= len;
        } else {
            // Reaching the end sends no Stop to the device; only Stop and a restart do.
            playing_ = started_ = false;
            time_ = 0;
        }
    }
}

}  // namespace engine
