/*
 * Times a 3D map scene shown through a WorldView in a 2D canvas at three costs: a frame whose
 * camera moved, the world's painting alone, and a frame with nothing changed. Each benchmark
 * builds its own MapScene, whose constructor ends with one tick, so the timed loop starts on a
 * scene that has already run a frame.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Material.h"
#include "engine/physics/SpriteRenderer.h"
#include "engine/physics/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

using namespace engine;

// Streets are ten pixels wide every 128, and the blocks between them take one of three shades by
// column plus row. At x 300, y 60 neither remainder is below 10, the block is 2 + 0, and the
// second channel becomes 200 + 2 * 10 = 220.
std::shared_ptr<Sprite> MapPicture(int side) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = side;
    t->pixels.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = t->pixels.data() + (static_cast<size_t>(y) * side + x) * 4;
            bool street = x % 128 < 10 || y % 128 < 10;
            p[0] = street ? 250 : 225;
            p[1] = street ? 250 : static_cast<uint8_t>(200 + (x / 128 + y / 128) % 3 * 10);
            p[2] = street ? 245 : 210;
            p[3] = 255;
        }
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = Rect(0, 0, static_cast<float>(side), static_cast<float>(side));
    s->pivot = {side / 2.0f, side / 2.0f};
    return s;
}

// The hunt's map: a 2560-pixel picture on a ground plane 25.6 units across,
// seen from 25 units up at a 40° pitch, a sky, fog, a sun, a player marker and
// twelve venue cards facing the camera, in a full-screen 540 x 960 view.
struct MapScene {
    // Declared before the renderer, so it is destroyed after the renderer that is attached to it.
    Engine engine;
    Renderer renderer{540, 960};
    WorldView* view = nullptr;
    Transform* cam = nullptr;

    MapScene() {
        Screen::SetSize(540, 960);
        Object* canvas = Object::Create("Canvas");
        RectTransform::Ensure(canvas);
        canvas->AddComponent<Canvas>();
        Object* v = Object::Create("World", canvas);
        auto* rt = RectTransform::Ensure(v);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        view = v->AddComponent<WorldView>();
        Object* c = Object::Create("Camera");
        cam = Transform::Ensure(c);
        cam->localPosition = {0, 25, -30};
        cam->LookAt({0, 0, 0});
        view->camera = Ref<Camera>(c->AddComponent<Camera>());
        Object* map = Object::Create("Map");
        auto* mt = Transform::Ensure(map);
        mt->localRotation = Quaternion::Euler(90, 0, 0);
        mt->localScale = {4, 4, 1};
        auto* sr = map->AddComponent<SpriteRenderer>();
        sr->sprite = MapPicture(2560);
        auto marker = MapPicture(64);
        for (int i = 0; i < 13; ++i) {
            Object* m = Object::Create("Card");
            auto* t = Transform::Ensure(m);
            // Four columns, 8 units apart: card 5 stands at x = 1 * 8 - 12 = -4 and z = 1 * 8 - 8
            // = 0.
            t->localPosition = {static_cast<float>(i % 4 * 8 - 12), 1, static_cast<float>(i / 4 * 8 - 8)};
            // The target is the camera's mirror image through the card, so the card's forward axis
            // points away from the camera. Card 5 at (-4, 1, 0) looks at (-8, -23, 30).
            t->LookAt(t->Position() * 2 - cam->Position());
            auto* s = m->AddComponent<SpriteRenderer>();
            s->sprite = marker;
            s->pixelsPerUnit = 32;
            s->sortingOrder = 1;
        }
        Object* sun = Object::Create("Sun");
        sun->AddComponent<Light>()->intensity = 0.9f;
        RenderSettings& rs = RenderSettings::Current();
        rs.skybox = std::make_shared<Material>();
        rs.fog = true;
        rs.fogMode = RenderSettings::FogMode::Linear;
        // The camera is about 39 units from the origin, so the map's centre lies just short of the
        // fog.
        rs.fogStartDistance = 40;
        rs.fogEndDistance = 120;
        renderer.Attach(engine);
        engine.Tick(1.0 / 60);
    }
};

// A frame whose camera moved: the world view paints all of its pixels, and the
// 2D renderer shows them.
void BM_MapViewFullFrame(benchmark::State& state) {
    MapScene scene;
    float turn = 0;
    for (auto _ : state) {
        turn += 0.5f;
        // The starting offset is turned about the vertical axis, so height and distance stay the
        // same while the view changes by half a degree a frame.
        scene.cam->localPosition = Quaternion::Euler(0, turn, 0) * Vector3{0, 25, -30};
        scene.cam->LookAt({0, 0, 0});
        scene.engine.Tick(1.0 / 60);
    }
    // A total since the scene was built, not a mean per iteration.
    state.counters["paints"] = static_cast<double>(scene.view->Paints());
}
BENCHMARK(BM_MapViewFullFrame)->Unit(benchmark::kMillisecond);

// The world view's own share: filling its pixels, without the 2D renderer.
void BM_MapViewPaintOnly(benchmark::State& state) {
    MapScene scene;
    for (auto _ : state) scene.view->PaintAt(540, 960);
}
BENCHMARK(BM_MapViewPaintOnly)->Unit(benchmark::kMillisecond);

// The same world at rest: nothing is painted.
void BM_MapViewAtRest(benchmark::State& state) {
    MapScene scene;
    // Read after the setup's tick, so the counter holds only the paints made inside the loop.
    const uint64_t before = scene.view->Paints();
    for (auto _ : state) scene.engine.Tick(1.0 / 60);
    state.counters["paints"] = static_cast<double>(scene.view->Paints() - before);
}
BENCHMARK(BM_MapViewAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
