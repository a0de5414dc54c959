/*
 * Holds one audio device per engine and hands it to whoever plays sound, with a base AudioDevice
 * that ignores events as the default. The recording device turns those events into entries that
 * can be counted.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/PerEngine.h"

namespace engine {

namespace {
struct AudioOutput {
    explicit AudioOutput(Engine&) : device(std::make_shared<AudioDevice>()) {}
    std::shared_ptr<AudioDevice> device;
};
}  // namespace

AudioDevice& AudioDevice::Current() {
    // Stands in when there is no per-engine output, so callers get a usable reference.
    static AudioDevice silent;
    AudioOutput* out = PerEngine<AudioOutput>::Get();
    return out && out->device ? *out->device : silent;
}

void AudioDevice::Set(std::shared_ptr<AudioDevice> device) {
    // Passing null goes back to a silent device.
    if (AudioOutput* out = PerEngine<AudioOutput>::Get()) out->device = device ? std::move(device) : std::make_shared<AudioDevice>();
}

void RecordingAudioDevice::OnEvent(Action action, const std::string& source, const AudioClip* clip, float volume, bool loop) {
    // The clip's name is copied, so an entry does not depend on the clip's lifetime; a null clip
    // is stored as an empty name.
    entries.push_back({action, source, clip ? clip->name : std::string(), volume, loop, Time::time});
}

int RecordingAudioDevice::PlayCount(const std::string& clip) const {
    int n = 0;
    for (const auto& e : entries)
        if ((e.action == Action::Play || e.action == Action::OneShot) && e.clip == clip) ++n;
    return n;
}

}  // namespace engine
