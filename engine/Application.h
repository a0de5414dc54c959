#pragma once

#include "engine/Event.h"

namespace engine {

// Application-wide events: pause and focus from the platform, and quit.
class Application {
public:
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    // Asks the run loop to stop after this frame; components get OnApplicationQuit.
    static void Quit();
    static bool IsQuitRequested();
    static bool IsPaused();
    static bool IsFocused();

    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& Quitting();

    // The frame rate the app asks for; -1 leaves it to the platform.
    static inline int targetFrameRate = -1;
};

}  // namespace engine
