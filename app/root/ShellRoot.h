#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

class PlaySoundManager;
class SceneController;
class SceneHandler;

// What the shell's services read of the root object. The root object fills it
// in when it starts and clears it at teardown; until then each entry reads as
// empty and the services do without (no interface sounds, no scene controller,
// the regular look).
struct ShellRoot {
    std::function<PlaySoundManager*()> soundManager;
    std::function<SceneController*()> sceneController;
    std::function<bool()> isVIPEnabled;    // the VIP timer's flag
    std::function<bool()> isSpecialTheme;  // the root object's look is the special theme
    // The handler the current feature scene registered when it started.
    engine::Ref<SceneHandler> sceneHandler;
    // The pack-battle screen sets both while it exists; the screen stack raises
    // the quit confirmation through them.
    engine::Ref<engine::Component> packwarsScreen;
    std::function<void()> createAlertForQuitFromLeft;

    static ShellRoot& Current();
    static void Reset();

    static PlaySoundManager* SoundManager();
    static SceneController* Controller();
    static bool IsVIPEnabled();
    static bool IsSpecialTheme();
    // The registered handler, else the first found among the loaded scenes.
    static SceneHandler* GetSceneHandler();
};
