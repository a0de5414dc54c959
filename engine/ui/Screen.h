#pragma once

namespace engine {

// The size of the screen in UI points; root canvases cover it. Screen points
// start at the lower-left corner with y up.
struct Screen {
    static inline float width = 1080.0f;
    static inline float height = 1920.0f;
    // Dots per inch of the display; 0 when unknown.
    static inline float dpi = 0.0f;
    static void SetSize(float w, float h) {
        width = w;
        height = h;
    }
};

}  // namespace engine
