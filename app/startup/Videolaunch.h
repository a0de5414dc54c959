#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class AudioSource;
class Object;
class VideoPlayer;
}  // namespace engine

// The intro scene's controller: sets up the screen stack and the language, lets
// the storage-permission flow start the game, then loads the launch scene.
class Videolaunch : public engine::Behaviour {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The root object's initialization, then the launch scene.
    void StartGame();
    void EndReached(engine::VideoPlayer* player);
    void PlayVideo();

private:
    engine::ScopedSubscription endSub_;
    bool enabledOnce_ = false;
    bool launchLoaded_ = false;
};
