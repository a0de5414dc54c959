/*
 * Opens an SDL window, feeds its events to the engine's input and copies the renderer's frame onto
 * the window surface. UpdateLayout fits a frame of the screen's aspect into the drawable, and its
 * offsets and pixel ratio serve both ToScreen, for pointer positions, and Present, for placing the
 * picture. Open runs it once, and PumpEvents runs it again when the size changes. Present
 * remembers the surface, renderer and paint count it last showed, and copies the whole frame
 * whenever that memory no longer matches.
 */
#include "engine/window/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

// The window's own surface (SDL's framebuffer: shared memory on X11, plain
// memory on the offscreen and dummy drivers) takes the renderer's pixels one
// changed box at a time and hands only those boxes to the display. No GL
// context is made: with a software GL every present copied and scaled the
// whole window, which cost more than painting the frame.
struct DesktopWindow::Sdl {
    SDL_Window* window = nullptr;
};

namespace {

// Several SDL keys may share one engine key, as the keypad's Enter does with Return. A key without
// a match gives None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F6: return KeyCode::F6;
        case SDLK_F7: return KeyCode::F7;
        case SDLK_F8: return KeyCode::F8;
        case SDLK_F9: return KeyCode::F9;
        case SDLK_F10: return KeyCode::F10;
        case SDLK_F11: return KeyCode::F11;
        default:
            // Letters map by their distance from a, so c becomes KeyCode::A + 2. This needs
            // KeyCode's A to Z to stay consecutive and in order.
            if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
            return KeyCode::None;
    }
}

// Engine buttons: 0 left, 1 right, 2 middle.
int MapButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // PumpEvents ignores a negative button, so extra side buttons never reach the input.
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string& error) {
    // Touch and mouse stay apart: a finger is a touch, not also a mouse press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hints are set before the video subsystem starts and the window exists, so that they
    // already hold when the surface is made.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's surface is the driver's own framebuffer, never a GL texture
    // that SDL would otherwise put behind it where a GL driver exists.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it. From here on each early return
    // destroys w, and its destructor undoes the subsystem start and closes the window if there is
    // one.
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->sdl_ = std::make_unique<Sdl>();
    w->sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, options.width), std::max(1, options.height),
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->sdl_->window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    // Asking for the surface now makes a driver that cannot supply one fail here with a reason,
    // not at the first Present.
    if (!SDL_GetWindowSurface(w->sdl_->window)) {
        error = std::string("the window cannot draw: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    // Gives the frame a size before the caller first asks for FrameWidth or FrameHeight.
    w->UpdateLayout();
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (!sdl_) return;
    // The window is null when Open failed to create it; the video subsystem was started even then
    // and must still be released.
    if (sdl_->window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(sdl_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::UpdateLayout() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(sdl_->window, &dw, &dh);
    SDL_GetWindowSize(sdl_->window, &ww, &wh);
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    // On a high-density display the drawable has more pixels than the window has coordinates: 2000
    // pixels over 1000 coordinates give 2. Mouse positions come in coordinates, offsets are in
    // pixels.
    pixelRatio_ = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    // Until the screen has a size, a 9:16 portrait aspect stands in, which also keeps the
    // divisions below from zero.
    double aspect = Screen::width > 0 && Screen::height > 0 ? static_cast<double>(Screen::width) / Screen::height : 9.0 / 16.0;
    // Tries the full height first and narrows to the drawable if needed, then derives the height
    // from that width. With aspect 0.5625, a 1000x960 drawable gives a 540x960 frame with offsetX_
    // 230; a 400x960 one gives 400x711 with offsetY_ 124.
    frameW_ = std::max(1, std::min(dw, static_cast<int>(std::lround(dh * aspect))));
    frameH_ = std::max(1, std::min(dh, static_cast<int>(std::lround(frameW_ / aspect))));
    offsetX_ = (dw - frameW_) / 2;
    offsetY_ = (dh - frameH_) / 2;
}

// Takes window coordinates, not pixels, and flips y because the window counts down from the top.
// For a 540x960 frame at offset 230,0, ratio 1 and a 1080x1920 screen, the point 500,240 becomes
// 540,1440. Nothing is clamped, so a point on the side bands lands outside the screen's range.
Vector2 DesktopWindow::ToScreen(float windowX, float windowY) const {
    float px = windowX * pixelRatio_ - static_cast<float>(offsetX_);
    float py = windowY * pixelRatio_ - static_cast<float>(offsetY_);
    return {px / static_cast<float>(frameW_) * Screen::width, (1.0f - py / static_cast<float>(frameH_)) * Screen::height};
}

int DesktopWindow::FingerId(int64_t sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest free id, as a phone numbers its fingers.
        id = 0;
        // The map is ordered by SDL's finger number, not by id, so each clash restarts the scan
        // with the next id. With 0 and 2 held, the scan settles on 1.
        for (bool taken = true; taken; ) {
            taken = false;
            for (auto& [k, v] : fingers_)
                if (v == id) {
                    taken = true;
                    ++id;
                    break;
                }
        }
        fingers_[sdlFinger] = id;
    }
    // Erased only after the id was read, so the Ended touch carries the same id as its Began, and
    // the id is then free for the next finger.
    if (release) fingers_.erase(sdlFinger);
    return id;
}

bool DesktopWindow::PumpEvents() {
    SDL_Event e;
    // The queue is drained even after a close event. closed_ is never reset, so every later call
    // returns false too.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateLayout();
                        needsPresent_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN: needsPresent_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: Application::SetPaused(false); break;
                    case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                    default: break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::InjectMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = MapButton(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
                // The pointer is moved first so that the press or release happens where the event
                // says, even if no motion event came before it.
                Input::InjectMouseMove(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports its amounts with the sign reversed; the factor turns
                // them back.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::InjectScroll({e.wheel.preciseX * dir, e.wheel.preciseY * dir});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(sdl_->window, &ww, &wh);
                // SDL gives finger positions as fractions of the window, from 0 to 1, while
                // ToScreen expects window coordinates.
                Vector2 p = ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::InjectTouch(FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP), phase, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so holding a key injects a single press. Repeated
                // characters still arrive as text input events.
                if (e.key.repeat) break;
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                Input::InjectText(e.text.text);
                break;
            default:
                break;
        }
    }
    return !closed_;
}

void DesktopWindow::SetTitle(const std::string& title) {
    if (sdl_ && sdl_->window) SDL_SetWindowTitle(sdl_->window, title.c_str());
}

void DesktopWindow::SetScreenSaverAllowed(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void DesktopWindow::Present(const Renderer& renderer) {
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);  // made again after a resize
    const int w = std::min(renderer.Width(), frameW_), h = std::min(renderer.Height(), frameH_);
    if (!surface || w <= 0 || h <= 0) {
        // Forgetting the renderer makes the next successful Present copy the whole frame.
        shownRenderer_ = nullptr;
        return;
    }
    // The window's picture holds the renderer's frame of the paint count it was last given;
    // anything else (another renderer, a skipped frame, a new surface) takes the whole frame.
    const bool current = !needsPresent_ && surface == shownSurface_ && shownRenderer_ == &renderer;
    // With shownPaints_ at 7, a count of 7 means nothing to do, 8 means the painted boxes are
    // enough, and 9 means a frame was missed whose boxes are no longer known, so the whole frame
    // is copied.
    if (current && renderer.Paints() == shownPaints_) {
        presentedArea_ = 0;
        return;
    }
    const bool whole = !current || renderer.Paints() != shownPaints_ + 1;
    // Cairo's ARGB32 words in native order; the frame is opaque, so it is copied, not blended.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(renderer.Pixels()), renderer.Width(),
                                                            renderer.Height(), 32, renderer.Stride(), SDL_PIXELFORMAT_RGB888);
    if (!frame) {
        shownRenderer_ = nullptr;
        return;
    }
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shown;
    if (whole) {
        // The bands beside a frame of another aspect than the window are black.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect from{0, 0, w, h}, to{offsetX_, offsetY_, w, h};
        SDL_BlitSurface(frame, &from, surface, &to);
        shown.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const PixelBox& b : renderer.Painted()) {
            // Boxes are clipped to the part of the frame that fits, so none can spill onto the
            // black bands; a box left empty is skipped.
            const int x0 = std::max(b.x0, 0), y0 = std::max(b.y0, 0), x1 = std::min(b.x1, w), y1 = std::min(b.y1, h);
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect from{x0, y0, x1 - x0, y1 - y0}, to{offsetX_ + x0, offsetY_ + y0, x1 - x0, y1 - y0};
            SDL_BlitSurface(frame, &from, surface, &to);
            shown.push_back({offsetX_ + x0, offsetY_ + y0, x1 - x0, y1 - y0});
        }
    }
    // Frees only the SDL wrapper. The pixels were borrowed and stay with the renderer.
    SDL_FreeSurface(frame);
    presentedArea_ = 0;
    for (const SDL_Rect& r : shown) presentedArea_ += static_cast<int64_t>(r.w) * r.h;
    if (!shown.empty() && SDL_UpdateWindowSurfaceRects(sdl_->window, shown.data(), static_cast<int>(shown.size())) != 0) {
        shownRenderer_ = nullptr;  // the next Present shows the whole picture
        return;
    }
    // Recorded only once the display took the picture, because the next Present relies on it to
    // copy boxes alone. A frame whose boxes were all clipped away counts as shown too.
    shownSurface_ = surface;
    shownRenderer_ = &renderer;
    shownPaints_ = renderer.Paints();
    needsPresent_ = false;
}

void DesktopWindow::WaitEvent(double seconds) {
    // Fractions of a millisecond are cut: 0.0167 seconds waits 16 ms, and anything under 1 ms
    // returns at once.
    int ms = static_cast<int>(seconds * 1000.0);
    // The null event leaves what arrived in the queue for PumpEvents to read.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

double DesktopWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(sdl_->window);
    // SDL reports a rate of 0 when it is unspecified, so that falls through to 60 as a failed
    // query does.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60.0;
}

}  // namespace engine
