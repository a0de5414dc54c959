#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/root/ShellRoot.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "home/NewsFeedCell.h"
#include "home/RssParser.h"
#include "ui/GridAdapter.h"
#include "ui/KeyedPooler.h"
#include "ui/TableView.h"

// Frames of the app's recycling list and of the grid adapter scrolling over
// real app cells: the news-feed cell from its registered prefab (shown at the
// grid cell's width in the grid; the card cell is not on this branch), each bind
// filling its headline and date and its picture (through the cell's own Load,
// from an in-memory picture cache standing in for the disk cache). Every frame
// moves the content by the scroll speed, back and forth over a stretch in the
// middle of the list. Counters tell a working list from a frozen one: the
// fills per frame, the first visible index against the one the content
// position calls for, and with a renderer the share of the screen a frame
// repainted. ScrollPair paints the short and the long grid in turn in
// one run, for the comparison of the two.

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCellExtent = 300;  // list rows and grid cells, in UI points
constexpr int kGridColumns = 3;
constexpr const char* kCellPrefab = "Prefabs/Home/NewsFeedCell";

// Articles and their pictures, shared by every bind.
struct Catalogue {
    std::vector<RssParser::items> articles;
    std::vector<std::shared_ptr<const engine::Sprite>> pictures;

    Catalogue() {
        for (int i = 0; i < 64; ++i) {
            RssParser::items a;
            a.title = "Matchday " + std::to_string(i) + ": late winner keeps the title race open";
            a.pubDate = "Sat, " + std::to_string(1 + i % 28) + " Mar 2026";
            a.matchString = "https://cdn.example/news/" + std::to_string(i % 16) + ".jpg";
            articles.push_back(std::move(a));
        }
        for (int p = 0; p < 16; ++p) {
            auto texture = std::make_shared<engine::Texture>();
            texture->width = 96;
            texture->height = 80;
            texture->pixels.resize(static_cast<size_t>(texture->width * texture->height * 4));
            for (size_t k = 0; k < texture->pixels.size(); k += 4) {
                texture->pixels[k] = static_cast<uint8_t>(40 + p * 12);
                texture->pixels[k + 1] = static_cast<uint8_t>(k / 4 % 200);
                texture->pixels[k + 2] = 120;
                texture->pixels[k + 3] = 255;
            }
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->rect = engine::Rect(0, 0, 96, 80);
            sprite->texture = texture;
            pictures.push_back(sprite);
        }
    }
    std::shared_ptr<const engine::Sprite> PictureFor(const std::string& url) const {
        size_t slash = url.find_last_of('/');
        int n = std::atoi(url.c_str() + slash + 1);
        return pictures[static_cast<size_t>(n) % pictures.size()];
    }
};

const Catalogue& Articles() {
    static const Catalogue catalogue;
    return catalogue;
}

// The app's resources, a 1080 x 1920 canvas, and pictures answered from memory.
struct App {
    engine::Engine eng{std::make_unique<engine::ManualClock>()};
    engine::Object* canvas = nullptr;
    std::shared_ptr<const engine::Prefab> cell;
    float cellWidth = 0;  // the cell prefab's own width
    int fills = 0;

    App() {
        RegisterGame(eng);
        cell = eng.GetResources().Load<engine::Prefab>(kCellPrefab);
        if (engine::Object* sample = cell ? engine::Instantiate(*cell) : nullptr) {
            cellWidth = engine::RectTransform::Ensure(sample)->sizeDelta.x;
            engine::Destroy(sample);
        }
        ShellRoot::Current().home.downloadFile = [](const std::string& url, const std::string&, const std::string&,
                                                    ShellRoot::SpriteHandler done, engine::Object*) {
            done(Articles().PictureFor(url));
        };
        canvas = NewCanvas();
    }
    static engine::Object* NewCanvas() {
        engine::Object* o = engine::Object::Create("Canvas");
        engine::RectTransform::Ensure(o);
        o->AddComponent<engine::Canvas>();
        return o;
    }
    void Bind(engine::Object* root, int index) {
        if (auto* news = root->GetComponent<NewsFeedCell>()) {
            news->Load(Articles().articles[static_cast<size_t>(index) % Articles().articles.size()], nullptr);
            ++fills;
        }
    }
    // A vertical scroll view of the whole screen over a top-anchored content.
    engine::Object* ScrollView(engine::ScrollRect*& scroll, engine::RectTransform*& content, engine::Object* parent) {
        engine::Object* o = engine::Object::Create("List", parent);
        engine::RectTransform::Ensure(o)->sizeDelta = {1080, 1920};
        scroll = o->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        content = engine::RectTransform::Ensure(engine::Object::Create("Content", o));
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        return o;
    }
};

class NewsGrid;
struct NewsHolder : BaseItemViewsHolder {};

class NewsGrid : public GridAdapter<NewsHolder> {
public:
    App* app = nullptr;

protected:
    void UpdateCellViewsHolder(NewsHolder& holder) override {
        engine::RectTransform* root = holder.root.Get();
        if (!root) return;
        // The list cell at its own width, scaled down to the grid cell's.
        const float scale = cellWidth / std::max(1.0f, app->cellWidth);
        root->sizeDelta = {app->cellWidth, cellHeight / scale};
        root->localScale = {scale, scale, 1};
        app->Bind(root->GetObject(), holder.ItemIndex);
    }
};

// Moves the content back and forth by speed a frame over span units from base.
struct Sweep {
    float base = 0, span = 0, y = 0, step = 0;
    void Next() {
        y += step;
        if (y > span || y < 0) {
            step = -step;
            y += 2 * step;
        }
    }
    // The long lists scroll in their middle.
    static Sweep Over(int lines, float speed) {
        const float length = static_cast<float>(lines) * kCellExtent;
        return {lines > 1000 ? length / 2.0f : 0.0f, std::min(9000.0f, length - 1920.0f), 0, speed};
    }
};

// The share of the frame the renderer's last frame repainted.
double PaintedShare(const engine::Renderer& renderer) {
    int64_t area = 0;
    for (const engine::PixelBox& b : renderer.Painted()) area += b.Area();
    return static_cast<double>(area) / (static_cast<double>(renderer.Width()) * renderer.Height());
}

// A grid of the news cells in a scroll view under parent (its items set later).
struct GridView {
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    NewsGrid* grid = nullptr;

    GridView(App& app, engine::Object* parent) {
        engine::Object* o = app.ScrollView(scroll, content, parent);
        grid = o->AddComponent<NewsGrid>();
        grid->app = &app;
        grid->cellPrefab = app.cell;
        grid->cellsPerLine = kGridColumns;
        grid->cellWidth = 1080.0f / kGridColumns;
        grid->cellHeight = kCellExtent;
    }
    static int Lines(int count) { return (count + kGridColumns - 1) / kGridColumns; }
    // The first item the content position calls for.
    int ExpectedFirst() const {
        return static_cast<int>(std::floor(content->anchoredPosition.y / kCellExtent)) * kGridColumns;
    }
};

enum class Kind { List, Grid };

// Args: kind, cell count, speed in units a frame, renderer attached (0/1).
void Scroll(benchmark::State& state) {
    const Kind kind = static_cast<Kind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const float speed = static_cast<float>(state.range(2));
    const bool render = state.range(3) != 0;

    App app;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    TableView* list = nullptr;
    NewsGrid* grid = nullptr;
    {
        engine::Engine::ActivationScope scope;
        if (kind == Kind::List) {
            engine::Object* o = app.ScrollView(scroll, content, app.canvas);
            o->AddComponent<IntKeyedPooler>()->template_ = app.cell;
            list = o->AddComponent<TableView>();
            list->cellWidth = kCellExtent;
            list->cellCountForTableView = [count](TableView*) { return count; };
            list->willShowCellAtIndex = [&app](TableView*, TableViewCell* cell, int i) { app.Bind(cell->GetObject(), i); };
        } else {
            GridView view(app, app.canvas);
            scroll = view.scroll;
            content = view.content;
            grid = view.grid;
        }
    }
    std::unique_ptr<engine::Renderer> renderer;
    if (render) {
        renderer = std::make_unique<engine::Renderer>(1080, 1920);
        renderer->Attach(app.eng);
    }
    app.eng.Tick(kFrame);
    if (list) list->Reload();
    if (grid) grid->ResetItems(count);
    app.eng.Tick(kFrame);

    Sweep sweep = Sweep::Over(kind == Kind::Grid ? GridView::Lines(count) : count, speed);
    auto frame = [&] {
        sweep.Next();
        content->anchoredPosition.y = sweep.base + sweep.y;
        app.eng.Tick(kFrame);
    };
    for (int i = 0; i < 300; ++i) frame();  // warm: pools filled, surfaces made

    app.fills = 0;
    int64_t frames = 0;
    double painted = 0;
    for (auto _ : state) {
        frame();
        ++frames;
        if (renderer) painted += PaintedShare(*renderer);
    }

    const float position = content->anchoredPosition.y;
    const Point range = list ? list->visibleRange() : grid->VisibleRange();
    const int line = static_cast<int>(std::floor(position / kCellExtent));
    const int expectedFirst = kind == Kind::Grid ? line * kGridColumns : line;
    state.counters["fills_per_frame"] = frames ? static_cast<double>(app.fills) / static_cast<double>(frames) : 0;
    state.counters["visible_first"] = range.x;
    state.counters["visible_last"] = range.y;
    state.counters["expected_first"] = expectedFirst;
    state.counters["cells"] = static_cast<double>(list ? list->CellPooler()->Collection.size() : grid->HolderCount());
    if (renderer) state.counters["painted"] = frames ? painted / static_cast<double>(frames) : 0;
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"grid", "count", "speed", "render"});
    for (int kind : {0, 1})
        for (int count : {100, 100000})
            for (int speed : {37, 150}) b->Args({kind, count, speed, 0});
    // Full frames painted: the long grid at fling speed.
    b->Args({1, 100, 150, 1});
    b->Args({1, 100000, 150, 1});
}

BENCHMARK(Scroll)->Apply(Cases)->Unit(benchmark::kMicrosecond);

// The short and the long grid painted in turn, a frame of each per iteration,
// each grid scrolling as in Scroll's render:1 cases. Each grid has a root canvas
// of its own and only the painting grid's canvas is on, so a frame draws one grid
// and the other keeps its cells and scroll state. Load that comes and goes on a
// shared machine then falls on both alike, which two cases measured seconds apart
// cannot promise. Counters: each grid's mean frame in microseconds, how far apart
// they are in percent of the short one's, the share of the screen a frame
// repainted, and each grid's first visible item against the one its content
// position calls for.
void ScrollPair(benchmark::State& state) {
    const int counts[2] = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const float speed = static_cast<float>(state.range(2));

    App app;
    engine::Object* canvases[2] = {app.canvas, App::NewCanvas()};
    std::vector<GridView> views;
    {
        engine::Engine::ActivationScope scope;
        for (engine::Object* c : canvases) views.emplace_back(app, c);
    }
    engine::Renderer renderer(1080, 1920);
    renderer.Attach(app.eng);
    app.eng.Tick(kFrame);
    for (int k = 0; k < 2; ++k) views[static_cast<size_t>(k)].grid->ResetItems(counts[k]);
    app.eng.Tick(kFrame);

    Sweep sweeps[2] = {Sweep::Over(GridView::Lines(counts[0]), speed), Sweep::Over(GridView::Lines(counts[1]), speed)};
    double spent[2] = {0, 0}, painted = 0;
    auto frame = [&](int k) {
        for (int j = 0; j < 2; ++j) canvases[j]->GetComponent<engine::Canvas>()->SetEnabled(j == k);
        const auto start = std::chrono::steady_clock::now();
        sweeps[k].Next();
        views[static_cast<size_t>(k)].content->anchoredPosition.y = sweeps[k].base + sweeps[k].y;
        app.eng.Tick(kFrame);
        spent[k] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        painted += PaintedShare(renderer);
    };
    for (int i = 0; i < 300; ++i) {  // warm: pools filled, surfaces made
        frame(0);
        frame(1);
    }

    spent[0] = spent[1] = painted = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        frame(0);
        frame(1);
        ++frames;
    }

    const double n = static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["short_us"] = spent[0] / n;
    state.counters["long_us"] = spent[1] / n;
    state.counters["apart_pct"] = spent[0] > 0 ? (spent[1] / spent[0] - 1) * 100 : 0;
    state.counters["painted"] = painted / (2 * n);
    state.counters["short_first"] = views[0].grid->VisibleRange().x;
    state.counters["short_expected"] = views[0].ExpectedFirst();
    state.counters["long_first"] = views[1].grid->VisibleRange().x;
    state.counters["long_expected"] = views[1].ExpectedFirst();
}

BENCHMARK(ScrollPair)->ArgNames({"short", "long", "speed"})->Args({100, 100000, 150})->Unit(benchmark::kMicrosecond);

}  // namespace
