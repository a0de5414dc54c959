/*
 * Plays clips on audio sources and keeps lists of the ones that may need reaching later. The key
 * overloads turn their key into a clip through ClipForKey and hand over to the clip overloads,
 * where the preference check, volume and mute are applied. Loops and music are recorded as they
 * start, and Live purges destroyed sources before a list is read. Pausing, stopping or resuming by
 * name or clip searches those records, while PauseAllSound and StopAllSound ask the engine for its
 * sources instead.
 */
#include "app/sound/ATSoundManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "platform/PlayerPrefs.h"

namespace {
// Paused sources continue where they were; stopped ones start again.
void PlayAgain(engine::AudioSource* s) {
    // A source that is still playing is left alone, so resuming it twice does not restart the
    // clip.
    if (s->IsPaused()) s->UnPause();
    else if (!s->IsPlaying()) s->Play();
}
}  // namespace

ATSoundManager& ATSoundManager::Instance() {
    static ATSoundManager manager;
    return manager;
}

// A missing preference counts as allowed, so sound is on until something stores a value other than
// 1.
bool ATSoundManager::SoundAllowed() {
    return !platform::PlayerPrefs::HasKey("Sound") || platform::PlayerPrefs::GetInt("Sound") == 1;
}

// Erasing shifts the entries, so iterators and references taken from the list before this call
// must not be used afterwards.
ATSoundManager::SourceList& ATSoundManager::Live(SourceList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<engine::AudioSource>& s) { return !s; }),
               list.end());
    return list;
}

engine::AudioSource* ATSoundManager::PlaySound(engine::AudioSource* source, const Clip& clip, bool isLoop, float delay) {
    // The caller's source comes back unchanged, possibly null, so a returned source is no proof
    // that anything started.
    if (!SoundAllowed() || !clip) return source;
    bool created = false;
    // A busy source keeps its current clip and the new one overlaps it on its own object. A loop
    // gets its own object even when the given source is idle.
    if (!source || source->IsPlaying() || isLoop) {
        engine::Object* holder = engine::Object::Create("Audio: " + clip->name);
        source = holder->AddComponent<engine::AudioSource>();
        created = true;
    }
    source->clip = clip;
    if (isLoop) {
        loopedSoundSource.emplace_back(source);
        aggrigatedAudioSource.emplace_back(source);
    }
    source->loop = isLoop;
    source->volume = soundVol;
    source->mute = soundMute;
    if (delay != 0) {
        source->PlayDelayed(delay);
        // The destruction timer starts now, not when the sound does, so the delay is added: a 2 s
        // clip delayed by 0.5 s keeps its object for 2.5 s.
        if (created) engine::Destroy(source->GetObject(), clip->length + delay);
    } else {
        source->Play();
        // Without a delay, a loop's object gets no timer, which would cut it off after its first
        // pass.
        if (created && !isLoop) engine::Destroy(source->GetObject(), clip->length);
    }
    return source;
}

ATSoundManager::Clip ATSoundManager::FindListed(const std::string& key) const {
    for (const auto& [k, clip] : soundList)
        if (k == key) return clip;
    return nullptr;
}

// A listed clip wins whatever cacheClip says. With cacheClip a load goes through the list, and a
// failed one leaves no entry, so the next call tries again. Key "tap" loads "Sounds/tap".
ATSoundManager::Clip ATSoundManager::ClipForKey(const std::string& key, bool cacheClip) {
    if (Clip listed = FindListed(key)) return listed;
    if (cacheClip) {
        LoadAudioClipToList(key);
        return FindListed(key);
    }
    if (key.empty() || !engine::Engine::Current()) return nullptr;
    return engine::Resources::Get().Load<engine::AudioClip>(Path + key);
}

engine::AudioSource* ATSoundManager::PlaySound(engine::AudioSource* source, const std::string& key, bool cacheClip,
                                               bool isLoop) {
    return PlaySound(source, ClipForKey(key, cacheClip), isLoop, 0.0f);
}

engine::AudioSource* ATSoundManager::PlaySound(engine::AudioSource* source, const std::string& key, float delay,
                                               bool cacheClip, bool isLoop) {
    return PlaySound(source, ClipForKey(key, cacheClip), isLoop, delay);
}

void ATSoundManager::PlayMusic(engine::AudioSource* source, const Clip& clip) {
    // Unlike PlaySound, music needs a source from the caller and never creates an object.
    if (!clip || !source || !SoundAllowed()) return;
    source->clip = clip;
    source->loop = true;
    loopedMusicSource.emplace_back(source);
    aggrigatedAudioSource.emplace_back(source);
    source->volume = musicVol;
    source->mute = musicMute;
    source->Play();
}

void ATSoundManager::PlayMusic(engine::AudioSource* source, const std::string& key, bool cacheClip) {
    PlayMusic(source, ClipForKey(key, cacheClip));
}

// SetSoundMute only stores the flag; this call carries it to loops already running. Other sounds
// take the flag when they start.
void ATSoundManager::MuteUnMuteSound() {
    for (auto& s : Live(loopedSoundSource)) s->mute = soundMute;
}

void ATSoundManager::MuteUnMuteMusic() {
    for (auto& s : Live(loopedMusicSource)) s->mute = musicMute;
}

void ATSoundManager::MusicVolume() {
    for (auto& s : Live(loopedMusicSource)) s->volume = musicVol;
}

// Returns the earliest recorded match. One-shot sounds are not recorded, so searches by name or
// clip do not find them.
engine::AudioSource* ATSoundManager::FindTracked(const std::function<bool(const engine::AudioClip*)>& match) {
    for (auto& s : Live(aggrigatedAudioSource))
        if (s->clip && match(s->clip.get())) return s.Get();
    return nullptr;
}

void ATSoundManager::Pause(const std::string& clipName) {
    if (auto* s = FindTracked([&](const engine::AudioClip* c) { return c->name == clipName; })) s->Pause();
}
void ATSoundManager::Pause(const Clip& clip) {
    if (!clip) return;
    // Compares identity, not names: two different clip objects with the same name do not match.
    if (auto* s = FindTracked([&](const engine::AudioClip* c) { return c == clip.get(); })) s->Pause();
}
void ATSoundManager::Pause(engine::AudioSource* source) {
    if (source) source->Pause();
}

void ATSoundManager::PauseAllSound() {
    if (!engine::Engine::Current()) return;
    for (auto* s : engine::Object::FindObjectsOfType<engine::AudioSource>()) {
        // Only sources that were playing are remembered, so ResumeAllSound does not start ones
        // that were already silent.
        if (!s->IsPlaying()) continue;
        s->Pause();
        pausedAudioSources.emplace_back(s);
    }
}

void ATSoundManager::Stop(const std::string& clipName) {
    if (auto* s = FindTracked([&](const engine::AudioClip* c) { return c->name == clipName; })) s->Stop();
}
void ATSoundManager::Stop(const Clip& clip) {
    if (!clip) return;
    if (auto* s = FindTracked([&](const engine::AudioClip* c) { return c == clip.get(); })) s->Stop();
}
void ATSoundManager::Stop(engine::AudioSource* source) {
    if (source) source->Stop();
}

void ATSoundManager::StopAllSound() {
    if (!engine::Engine::Current()) return;
    for (auto* s : engine::Object::FindObjectsOfType<engine::AudioSource>()) s->Stop();
}

void ATSoundManager::Resume(const std::string& clipName) {
    if (auto* s = FindTracked([&](const engine::AudioClip* c) { return c->name == clipName; })) PlayAgain(s);
}
void ATSoundManager::Resume(const Clip& clip) {
    if (!clip) return;
    if (auto* s = FindTracked([&](const engine::AudioClip* c) { return c == clip.get(); })) PlayAgain(s);
}
void ATSoundManager::Resume(engine::AudioSource* source) {
    if (source) PlayAgain(source);
}

void ATSoundManager::ResumeAllSound() {
    // Sources may have been destroyed while paused, hence Live. Clearing the list afterwards makes
    // a second call do nothing.
    for (auto& s : Live(pausedAudioSources)) PlayAgain(s.Get());
    pausedAudioSources.clear();
}

void ATSoundManager::LoadAudioClipToList(const std::string& key) {
    // Refusing listed keys keeps each key unique in the list, so FindListed's first match is its
    // only one.
    if (key.empty() || FindListed(key) || !engine::Engine::Current()) return;
    if (auto clip = engine::Resources::Get().Load<engine::AudioClip>(Path + key)) soundList.emplace_back(key, clip);
}

void ATSoundManager::LoadAudioClipToList(const std::vector<std::string>& keys) {
    for (const auto& key : keys) LoadAudioClipToList(key);
}

void ATSoundManager::RemoveAudioClipFromList(const std::string& key) {
    if (key.empty()) return;
    soundList.erase(std::remove_if(soundList.begin(), soundList.end(), [&](const auto& p) { return p.first == key; }),
                    soundList.end());
}

void ATSoundManager::RemoveAudioClipFromList(const std::vector<std::string>& keys) {
    for (const auto& key : keys) RemoveAudioClipFromList(key);
}
