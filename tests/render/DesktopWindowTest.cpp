/*
 * Checks a desktop window from both sides: pictures going out through Present and input coming in
 * through PumpEvents. Input tests queue a made-up SDL event, pump the window, run a harness frame
 * and only then read Input, so the order push, pump, frame matters. The picture test goes the
 * other way: frame, render, present, then reads pixels back from SDL's window surface. Both rest
 * on one mapping between window pixels, counted from the top, and screen points, counted from the
 * bottom, with the bands left out.
 */
#if QORV_HAVE_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/window/DesktopWindow.h"
#include "support/Harness.h"

namespace {

using engine::Input;
using engine::KeyCode;

// A window on SDL's offscreen driver, so it opens without a display, drawn
// through its plain-memory window surface; the driver is kept from loading the
// system's EGL, which nothing here draws with. Events are pushed into SDL's queue as a
// desktop would deliver them.
class DesktopWindowTest : public ::testing::Test {
protected:
    // The driver variables have to be set before Open, because SDL picks its drivers from the
    // environment when video starts. Where no window opens, the test is skipped, and TearDown
    // still runs with a null window.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-here.so", 1);
        std::string error;
        engine::DesktopWindow::Options options;
        options.width = 90;
        options.height = 200;  // taller than the screen's aspect: bars above and below
        window = engine::DesktopWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no offscreen video: " << error;
        window->PumpEvents();  // the window's own start-up events
        h.Frame();
    }
    void TearDown() override {
        // The window goes first, while the environment it was opened under still stands.
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_VIDEO_EGL_DRIVER");
    }

    // SDL copies the event, so a local one is enough. A failed assertion here leaves only Push,
    // and the calling test runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL_Event is a union, so the coordinates go into the member that matches the type.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }

    test::Harness h;
    std::unique_ptr<engine::DesktopWindow> window;
};

// The width limits the frame: 90 x 1920 / 1080 gives 160 rows, and the 40 left over split into
// bands of 20.
TEST_F(DesktopWindowTest, FrameKeepsTheScreensAspectInsideTheWindow) {
    EXPECT_EQ(window->FrameWidth(), 90);
    EXPECT_EQ(window->FrameHeight(), 160);
    // The frame starts 20 pixels down; its top-left and bottom-right are the screen's corners.
    engine::Vector2 topLeft = window->ToScreen(0, 20), bottomRight = window->ToScreen(90, 180);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, engine::Screen::height, 1e-3);
    EXPECT_NEAR(bottomRight.x, engine::Screen::width, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    engine::Renderer renderer(window->FrameWidth(), window->FrameHeight());
    renderer.Render();
    window->Present(renderer);  // shows without failing
}

// The window's own picture, as the display would be handed it.
SDL_Surface* WindowPicture() {
    // SDL numbers its windows from 1, so the first id that answers is the fixture's one window.
    // The surface belongs to SDL and must not be freed here.
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(w);
    return nullptr;
}

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    // Rows are pitch bytes apart, which may be more than width times pixel size. The read below
    // takes four bytes, so it needs a 32-bit format.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * s->format->BytesPerPixel), s->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

TEST_F(DesktopWindowTest, PresentHandsOverOnlyWhatThePaintChanged) {
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::Object* box = engine::Object::Create("Box", canvas);
    auto* rt = engine::RectTransform::Ensure(box);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {270, 480};  // the lower-left quarter of the screen
    auto* image = box->AddComponent<engine::Image>();
    image->color = engine::Color(1, 0, 0);
    h.Frame();
    // One renderer paints all three pictures, so each later paint has an earlier one to differ
    // from.
    engine::Renderer renderer(window->FrameWidth(), window->FrameHeight());
    renderer.Render();
    window->Present(renderer);
    EXPECT_EQ(window->PresentedArea(), 90 * 200) << "the first picture fills the window";
    SDL_Surface* picture = WindowPicture();
    ASSERT_NE(picture, nullptr);
    // At 12 points a pixel the box covers about x 0 to 22 and y 140 to 179 in the window, so (10,
    // 170) is inside it and (80, 30) is bare frame.
    EXPECT_EQ(PixelAt(picture, 10, 170), 0xff0000u) << "the box, 20 pixels down for the band";
    EXPECT_EQ(PixelAt(picture, 80, 30), 0x000000u);
    EXPECT_EQ(PixelAt(picture, 10, 10), 0x000000u) << "the band above the frame";

    image->color = engine::Color(0, 0, 1);
    h.Frame();
    renderer.Render();
    window->Present(renderer);
    // The area is that of the latest Present, not a running sum. The box is about 920 pixels and
    // the limit 2250, which leaves room for a somewhat wider repaint.
    EXPECT_GT(window->PresentedArea(), 0);
    EXPECT_LT(window->PresentedArea(), 90 * 200 / 8) << "about the box's 23 x 40 pixels, not the window";
    EXPECT_EQ(PixelAt(WindowPicture(), 10, 170), 0x0000ffu);

    renderer.Render();  // nothing changed: nothing painted, nothing handed over
    window->Present(renderer);
    EXPECT_EQ(window->PresentedArea(), 0);
    EXPECT_EQ(PixelAt(WindowPicture(), 10, 170), 0x0000ffu);
}

TEST_F(DesktopWindowTest, MousePressesArriveInScreenPoints) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 45, 60));
    ASSERT_TRUE(window->PumpEvents());
    h.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 45 x 12 is 540. Row 60 is 40 below the frame's top, a quarter of 160, so y is 1920 - 480 =
    // 1440.
    EXPECT_NEAR(Input::MousePosition().x, 540, 0.5);
    EXPECT_NEAR(Input::MousePosition().y, 1440, 0.5);  // a quarter down the frame
    Push(Mouse(SDL_MOUSEBUTTONUP, 45, 60));
    window->PumpEvents();
    h.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(DesktopWindowTest, FingersAreTouchesNumberedFromZero) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window: half of 200 is row 100, 80 below the
    // frame's top, and so the middle of the screen.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    Push(e);
    window->PumpEvents();
    h.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 540, 0.5);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 960, 0.5);
    EXPECT_FALSE(Input::GetMouseButton(0));  // a finger is not also a mouse press
}

TEST_F(DesktopWindowTest, EscapeIsTheBackKeyAndTypingReachesTheFrame) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two bytes in UTF-8, which must arrive together as one character.
    std::strcpy(text.text.text, "é");
    Push(text);
    window->PumpEvents();
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "é");
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // The first pump takes the quit event off the queue, so the second can only answer false from
    // remembered state.
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_FALSE(window->PumpEvents());  // and stays closed
}

}  // namespace

#endif
