#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class Renderer;

// A desktop window on SDL2 that shows rendered frames at the screen's portrait
// aspect, scaled to fit, and turns the mouse, touch and keys into engine input:
// Escape is the device back key, typing goes to the focused input field, and
// closing the window asks the app to quit. Built only where SDL2 is present.
class DesktopWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Qorv";
    };

    // Nothing, with the reason in error, when there is no display.
    static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Delivers pending window events as input; false once the window was closed.
    bool PumpEvents();
    // The largest frame at the screen's aspect that fits the window, in pixels.
    int FrameWidth() const { return frameW_; }
    int FrameHeight() const { return frameH_; }
    // Shows the renderer's last frame centred in the window, waiting for the
    // display's refresh where the driver can. Only the pixels the renderer
    // painted since the last Present are copied to the window's picture.
    void Present(const Renderer& renderer);
    // Whether the window must be shown again though no frame was painted: it was
    // uncovered, resized or has not been shown yet.
    bool NeedsPresent() const { return needsPresent_; }
    // Sleeps until an event arrives or the given seconds passed, whichever is first.
    void WaitEvent(double seconds);
    // Frames a second of the window's display (60 when it does not say).
    double RefreshRate() const;
    // Whether Present waits for the display's refresh.
    bool VSync() const { return vsync_; }

    // The title bar's text.
    void SetTitle(const std::string& title);
    // Whether the desktop may blank the screen while the window is open.
    static void SetScreenSaverAllowed(bool allowed);

    // Window pixels to screen points (y up) through the letterboxed frame.
    Vector2 ToScreen(float windowX, float windowY) const;

private:
    DesktopWindow() = default;
    void UpdateLayout();
    int FingerId(int64_t sdlFinger, bool release);

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    int frameW_ = 0, frameH_ = 0;
    int offsetX_ = 0, offsetY_ = 0;   // of the frame in the drawable, pixels
    float pixelRatio_ = 1;            // drawable pixels per window coordinate
    bool vsync_ = false;
    bool closed_ = false;
    bool needsPresent_ = true;
    const Renderer* shownRenderer_ = nullptr;
    uint64_t shownPaints_ = 0;  // the renderer's paint count the window's picture holds
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
