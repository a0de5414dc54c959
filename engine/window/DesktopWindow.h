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
    // Shows the renderer's last frame centred in the window. Only the boxes the
    // renderer painted since the last Present are copied to the window and
    // handed to the display; a Present with nothing new shows nothing.
    void Present(const Renderer& renderer);
    // Window pixels the last Present handed to the display.
    int64_t PresentedArea() const { return presentedArea_; }
    // Whether the window must be shown again though no frame was painted: it was
    // uncovered, resized or has not been shown yet.
    bool NeedsPresent() const { return needsPresent_; }
    // Sleeps until an event arrives or the given seconds passed, whichever is first.
    void WaitEvent(double seconds);
    // Frames a second of the window's display (60 when it does not say).
    double RefreshRate() const;
    // Whether Present waits for the display's refresh (never: the window's
    // surface has no refresh to wait for, so the caller paces its frames).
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
    const void* shownSurface_ = nullptr;  // the window surface the picture is on
    int64_t presentedArea_ = 0;
    uint64_t shownPaints_ = 0;  // the renderer's paint count the window's picture holds
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
