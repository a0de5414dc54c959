#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

// Where sources send what they play. Silent unless a device is set; tests set a
// RecordingAudioDevice, the desktop build may set a real one. One per engine.
class AudioDevice {
public:
    enum class Action { Play, Stop, Pause, Resume, OneShot };

    virtual ~AudioDevice() = default;
    virtual void OnEvent(Action action, const std::string& source, const AudioClip* clip, float volume, bool loop) {}

    static AudioDevice& Current();
    static void Set(std::shared_ptr<AudioDevice> device);
};

// Remembers everything it was asked to do, with the game time.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Entry {
        Action action;
        std::string source;
        std::string clip;
        float volume = 0;
        bool loop = false;
        double time = 0;
    };
    std::vector<Entry> entries;

    void OnEvent(Action action, const std::string& source, const AudioClip* clip, float volume, bool loop) override;
    // How often a clip was started (played or one-shot).
    int PlayCount(const std::string& clip) const;
};

}  // namespace engine
