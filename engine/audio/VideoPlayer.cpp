#include "engine/audio/VideoPlayer.h"

#include "engine/Handle.h"
#include "engine/Time.h"

namespace engine {

void VideoPlayer::Play() {
    if (playing_) return;
    playing_ = true;
    started.Raise(this);
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += engine::Time::unscaledDeltaTime;
    if (time_ + 1e-6 < length) return;
    Ref<VideoPlayer> self(this);
    if (isLooping) {
        time_ = length > 0 ? time_ - length : 0;
    } else {
        time_ = length;
        playing_ = false;
    }
    loopPointReached.Raise(this);
    (void)self;
}

}  // namespace engine
