/*
 * Plain data with no logic: one record type with a kind tag serves each sort of device event, and
 * the held state of buttons and keys sits apart from their down and up edges.
 */
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Input.h"

namespace engine {

// Pending device events and the current frame's input.
struct Input::State {

    enum class Kind { MouseMove, MouseButton, Scroll, Touch, Key, Text };
    struct Pending {
        Kind kind;
        int code = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        std::string text;
    };
    std::deque<Pending> pending;

    Vector2 mouse;
    bool mousePresent = false;
    Vector2 scroll;
    // Indexed by mouse button, so 0 to 2.
    bool buttons[3] = {false, false, false};
    bool buttonsDown[3] = {false, false, false};
    bool buttonsUp[3] = {false, false, false};
    std::vector<Touch> touches;
    std::set<int> keys, keysDown, keysUp;
    std::string text;
};

}  // namespace engine
