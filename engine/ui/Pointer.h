#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Input.h"

namespace engine {

// One pointer for code that wants "the finger" on a phone and the mouse on a
// desktop: the first touch when there is one, else the left mouse button.
struct PointerState {
    bool present = false;  // a finger is down or the mouse is over the window
    bool pressed = false;  // went down this frame
    bool held = false;
    bool released = false;  // went up this frame
    Vector2 position;
    Vector2 delta;  // movement this frame
};

class Pointer {
public:
    static PointerState Current();
    // The touches a touch-driven camera reads: the real ones when any finger is
    // down; otherwise a left-button drag as one finger and the wheel as two
    // fingers around the mouse spreading (wheel up) or closing (wheel down).
    static std::vector<Touch> Touches();
    // How far apart the wheel's two fingers start, and how much one notch widens them.
    static constexpr float kPinchSpan = 200.0f;
    static constexpr float kPinchPerNotch = 20.0f;
};

}  // namespace engine
