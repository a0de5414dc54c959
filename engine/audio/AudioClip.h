#pragma once

#include <memory>
#include <string>

namespace engine {

class Resources;

// A sound by name and length. Loaded from WAV files under the resources, or made in code.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    int frequency = 44100;
    int channels = 1;

    static std::shared_ptr<const AudioClip> Create(std::string name, float length);
    // Reads the header of PCM WAV bytes; nullptr when they are not a WAV file.
    static std::shared_ptr<const AudioClip> FromWav(const std::string& name, const std::string& bytes);
};

// Lets Resources::Load<AudioClip> read "path.wav" files.
void RegisterAudioClipLoader(Resources& resources);

}  // namespace engine
