#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode {
    None, Escape, Return, Backspace, Delete, Tab, Space, LeftArrow, RightArrow, UpArrow, DownArrow, Home, End,
    LeftShift, RightShift, LeftControl, RightControl,
    F5, F6, F7, F8, F9, F10, F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// This frame's touches, mouse and keys. Devices (the desktop window, tests)
// inject events; the input phase turns them into the frame's state. One press
// and one release of the same button, key or finger never land in the same frame.
// Escape is the device back key.
class Input {
public:
    // Injection, from devices and tests; takes effect in the next input phase.
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(Vector2 delta);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& utf8);
    // Drops pending events and current state.
    static void Clear();

    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool MousePresent();

    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame.
    static const std::string& InputString();
    static bool AnyKeyDown();

    // Called by the input phase.
    static void Advance();

    struct State;
    static State& Current();
};

}  // namespace engine
