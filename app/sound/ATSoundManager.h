#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

// The one sound player: plays clips on audio sources, tracks the sources it
// started as loops and music, and pauses, resumes, stops and re-levels them.
// Nothing starts while the "Sound" preference exists and is not 1.
class ATSoundManager {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr const char* Path = "Sounds/";

    static ATSoundManager& Instance();

    bool SoundMute() const { return soundMute; }
    void SetSoundMute(bool v) { soundMute = v; }
    bool MusicMute() const { return musicMute; }
    void SetMusicMute(bool v) { musicMute = v; }
    float MusicVol() const { return musicVol; }
    void SetMusicVol(float v) { musicVol = v; }
    float SoundVol() const { return soundVol; }
    void SetSoundVol(float v) { soundVol = v; }

    // Returns the source used; a missing or busy source, or a loop, plays on a new object.
    engine::AudioSource* PlaySound(engine::AudioSource* source, const Clip& clip, bool isLoop = false, float delay = 0);
    engine::AudioSource* PlaySound(engine::AudioSource* source, const std::string& key, bool cacheClip, bool isLoop);
    engine::AudioSource* PlaySound(engine::AudioSource* source, const std::string& key, float delay, bool cacheClip,
                                   bool isLoop);
    void PlayMusic(engine::AudioSource* source, const Clip& clip);
    void PlayMusic(engine::AudioSource* source, const std::string& key, bool cacheClip);

    void MuteUnMuteSound();
    void MuteUnMuteMusic();
    void MusicVolume();

    void Pause(const std::string& clipName);
    void Pause(const Clip& clip);
    void Pause(engine::AudioSource* source);
    void PauseAllSound();
    void Stop(const std::string& clipName);
    void Stop(const Clip& clip);
    void Stop(engine::AudioSource* source);
    void StopAllSound();
    void Resume(const std::string& clipName);
    void Resume(const Clip& clip);
    void Resume(engine::AudioSource* source);
    void ResumeAllSound();

    void LoadAudioClipToList(const std::string& key);
    void LoadAudioClipToList(const std::vector<std::string>& keys);
    void RemoveAudioClipFromList(const std::string& key);
    void RemoveAudioClipFromList(const std::vector<std::string>& keys);

    // Inspection.
    const std::vector<std::pair<std::string, Clip>>& SoundList() const { return soundList; }
    size_t LoopedSoundCount() { return Live(loopedSoundSource).size(); }
    size_t LoopedMusicCount() { return Live(loopedMusicSource).size(); }
    size_t TrackedCount() { return Live(aggrigatedAudioSource).size(); }

    // Whether the "Sound" preference lets sounds start.
    static bool SoundAllowed();

private:
    using SourceList = std::vector<engine::Ref<engine::AudioSource>>;
    ATSoundManager() = default;
    // Drops destroyed entries, then returns the list.
    static SourceList& Live(SourceList& list);
    Clip FindListed(const std::string& key) const;
    Clip ClipForKey(const std::string& key, bool cacheClip);
    engine::AudioSource* FindTracked(const std::function<bool(const engine::AudioClip*)>& match);

    std::vector<std::pair<std::string, Clip>> soundList;
    SourceList loopedSoundSource;
    SourceList loopedMusicSource;
    SourceList aggrigatedAudioSource;
    SourceList pausedAudioSources;
    bool soundMute = false;
    bool musicMute = false;
    float musicVol = 1.0f;
    float soundVol = 1.0f;
};
