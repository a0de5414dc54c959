/*
 * Builds a busy card screen out of generated sprites and text, then times how long the renderer
 * takes to paint it, once with warm caches and once with a new renderer for each frame.
 * BuildScreen makes the object tree through Place and Label, which share a running object count,
 * and draws its sprites from Gradient, so no image files are read. Both benchmarks create the
 * engine and set the screen size before building, and tick once before the first Render. The loops
 * never tick, so they measure painting alone on a screen that does not change.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Makes an opaque sprite shaded diagonally from a to b. Alpha is fixed at 255, so the alpha of the
// two colours has no effect.
std::shared_ptr<Sprite> Gradient(int w, int h, Color a, Color b, float border = 0) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Four bytes per pixel, with the cast first so the product is computed as size_t: 128 x 160
    // gives 81,920 bytes.
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The blend starts at a and stops just short of b: the last pixel of a 64 x 64 sprite
            // is at 126 / 128.
            Color c = Color::Lerp(a, b, static_cast<float>(x + y) / static_cast<float>(w + h));
            uint8_t* p = t->pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
            // The conversion truncates and relies on channels from 0 to 1; 0.5 becomes 127.
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = 255;
        }
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    // One width for all four sides. The 32 x 32 frame with a border of 8 keeps a 16 x 16 middle.
    s->border = {border, border, border, border};
    return s;
}

// Creates a child whose anchors and pivot are all at (0, 0), so callers give its lower-left corner
// relative to the parent's and a plain width and height. It also adds one to count, so callers
// must not count the object again.
RectTransform* Place(const std::string& name, Object* parent, Vector2 lowerLeft, Vector2 size, int& count) {
    Object* o = Object::Create(name, parent);
    auto* rt = RectTransform::Ensure(o);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = lowerLeft;
    rt->sizeDelta = size;
    ++count;
    return rt;
}

// Counts through Place and returns the Text, so a caller can set its colour or alignment in the
// same statement.
Text* Label(const std::string& name, Object* parent, Vector2 at, Vector2 size, const std::string& s, int fontSize, int& count) {
    auto* t = Place(name, parent, at, size, count)->GetObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
}

// A collection screen: a background, a top bar, a 5 x 7 grid of cards (each a sliced
// frame, a masked portrait, a name, a rating, four stat bars with values and a radial
// badge) and a tab bar. Returns the number of UI objects.
int BuildScreen() {
    // The total comes to 501: 6 for the canvas, background and top bar with its children, 35 cards
    // of 14 objects each, and 5 for the tab bar.
    int count = 0;
    Object* canvas = Object::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    // The canvas is not made by Place, so it is counted by hand.
    ++count;
    auto background = Gradient(64, 64, Color(0.05f, 0.1f, 0.25f), Color(0.1f, 0.3f, 0.4f));
    // One frame sprite serves the top bar and all 35 cards, and one portrait serves every card.
    auto frame = Gradient(32, 32, Color(0.9f, 0.8f, 0.4f), Color(0.6f, 0.4f, 0.1f), 8);
    auto portrait = Gradient(128, 160, Color(0.8f, 0.6f, 0.5f), Color(0.2f, 0.3f, 0.6f));

    auto* bg = Place("Background", canvas, {0, 0}, {1080, 1920}, count)->GetObject()->AddComponent<Image>();
    bg->sprite = background;

    RectTransform* bar = Place("TopBar", canvas, {0, 1800}, {1080, 120}, count);
    auto* barImage = bar->GetObject()->AddComponent<Image>();
    barImage->sprite = frame;
    barImage->type = ImageType::Sliced;
    Label("Title", bar->GetObject(), {40, 30}, {600, 60}, "My Collection", 48, count);
    auto* coin = Place("Coin", bar->GetObject(), {820, 30}, {60, 60}, count)->GetObject()->AddComponent<Image>();
    coin->color = Color(1, 0.8f, 0.1f);
    coin->type = ImageType::Filled;
    coin->fillAmount = 0.7f;
    Label("Coins", bar->GetObject(), {890, 30}, {180, 60}, "12,450", 40, count);

    for (int i = 0; i < 35; ++i) {
        int col = i % 5, row = i / 5;
        // Columns step by 212 for a width of 196, rows by 232 for a height of 220, leaving gaps of
        // 16 and 12. Card 34 is in column 4, row 6, at (868, 138).
        RectTransform* card = Place("Card" + std::to_string(i), canvas, {20.0f + col * 212.0f, 1530.0f - row * 232.0f}, {196, 220}, count);
        Object* c = card->GetObject();
        auto* panel = c->AddComponent<Image>();
        panel->sprite = frame;
        panel->type = ImageType::Sliced;
        if (i % 3 == 0) panel->color = Color(0.7f, 0.9f, 1.0f);
        RectTransform* window = Place("Window", c, {10, 80}, {100, 130}, count);
        window->GetObject()->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f);
        window->GetObject()->AddComponent<Mask>();
        // The portrait is larger than its 100 x 130 window, overhanging it by 10 on the left and
        // right and 20 at the top, so the mask has something to cut. Its 120 x 150 box has the
        // same 4:5 ratio as the 128 x 160 sprite.
        auto* face = Place("Portrait", window->GetObject(), {-10, 0}, {120, 150}, count)->GetObject()->AddComponent<Image>();
        face->sprite = portrait;
        face->preserveAspect = true;
        Label("Name", c, {10, 50}, {180, 28}, "Player " + std::to_string(i + 1), 22, count)->color = Color(0, 0, 0);
        Label("Rating", c, {120, 170}, {70, 40}, std::to_string(60 + i), 34, count)->color = Color(0.2f, 0.1f, 0);
        for (int s = 0; s < 4; ++s) {
            auto* fill = Place("Stat" + std::to_string(s), c, {120, 140.0f - s * 16.0f}, {50, 10}, count)->GetObject()->AddComponent<Image>();
            fill->color = Color(0.2f + 0.2f * s, 0.8f, 0.3f);
            fill->type = ImageType::Filled;
            fill->fillMethod = FillMethod::Horizontal;
            // Runs from 0.3 to 0.85, so no bar is empty or full.
            fill->fillAmount = 0.3f + 0.05f * ((i + s) % 12);
            // The remainder keeps values between 50 and 98, two digits each; card 34 with s = 3
            // shows 50 + 277 % 49 = 82.
            Label("Value" + std::to_string(s), c, {172, 136.0f - s * 16.0f}, {24, 16}, std::to_string(50 + (i * 7 + s * 13) % 49), 11, count)
                ->color = Color(0, 0, 0);
        }
        auto* badge = Place("Badge", c, {150, 12}, {36, 36}, count)->GetObject()->AddComponent<Image>();
        badge->type = ImageType::Filled;
        // Steps from 0.05 to 0.95, so each badge is partly filled.
        badge->fillAmount = static_cast<float>(i % 10) / 10.0f + 0.05f;
        badge->color = Color(0.9f, 0.2f, 0.2f);
    }
    RectTransform* tabs = Place("TabBar", canvas, {0, 0}, {1080, 150}, count);
    tabs->GetObject()->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.15f, 0.9f);
    const char* names[] = {"Home", "Album", "Store", "Trade"};
    for (int t = 0; t < 4; ++t) {
        Label("Tab" + std::to_string(t), tabs->GetObject(), {40.0f + t * 260.0f, 40}, {200, 50}, names[t], 36, count)->alignment =
            TextAnchor::MiddleCenter;
    }
    return count;
}

// One full-screen frame: the draw list of the whole screen painted at 1080 x 1920.
void RenderFrame(benchmark::State& state) {
    Engine eng(std::make_unique<ManualClock>());
    Screen::SetSize(1080, 1920);
    int objects = BuildScreen();
    Renderer renderer(1080, 1920);
    eng.Tick(1.0 / 60.0);
    renderer.Render();  // first frame fills the glyph and texture caches
    for (auto _ : state) {
        renderer.Render();
        benchmark::DoNotOptimize(renderer.Pixels());
    }
    state.counters["objects"] = objects;
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond);

// The first frame of the same screen: textures converted and every sprite scaled as it is drawn.
void RenderFirstFrame(benchmark::State& state) {
    Engine eng(std::make_unique<ManualClock>());
    Screen::SetSize(1080, 1920);
    int objects = BuildScreen();
    eng.Tick(1.0 / 60.0);
    for (auto _ : state) {
        state.PauseTiming();
        // Only Render and the pixel access are timed; the renderer is constructed while the timer
        // is paused.
        auto renderer = std::make_unique<Renderer>(1080, 1920);
        state.ResumeTiming();
        renderer->Render();
        benchmark::DoNotOptimize(renderer->Pixels());
        state.PauseTiming();
        // Destroyed here by hand, because at the end of the scope the timer would be running
        // again.
        renderer.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(RenderFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
