#pragma once

#include "engine/Texture.h"

namespace engine {

// Reads the whole screen as app code sees it: the current UI painted into an
// image of the screen's size in pixels, 8-bit RGBA, rows from the top. Works
// headless as well as under a window; an empty texture without an engine.
class ScreenCapture {
public:
    static Texture ReadScreen();
};

}  // namespace engine
