#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/KeyedPooler.h"
#include "ui/LayoutAnchor.h"
#include "ui/Panel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

namespace {

int cellsMade = 0;  // reset per run below

// Frames of a 1000-unit view scrolling 37 units a frame back and forth over
// 9000 units of a list of `count` cells of 100 units; the long list scrolls in
// its middle. Reports whether any cell was made after the first screenful.
void ScrollFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    cellsMade = 0;
    engine::Engine eng(std::make_unique<engine::ManualClock>());
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>();

    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "Cell";
    prefab->build = [](engine::Object& root) {
        engine::RectTransform::Ensure(&root);
        root.AddComponent<LayoutAnchor>();
        root.AddComponent<Panel>();
        root.AddComponent<TableViewCell>();
        ++cellsMade;
    };
    TableView* list = nullptr;
    engine::RectTransform* content = nullptr;
    {
        engine::Engine::ActivationScope scope;
        engine::Object* o = engine::Object::Create("List", canvas);
        engine::RectTransform::Ensure(o)->sizeDelta = {600, 1000};
        auto* scroll = o->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        content = engine::RectTransform::Ensure(engine::Object::Create("Content", o));
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        o->AddComponent<IntKeyedPooler>()->template_ = prefab;
        list = o->AddComponent<TableView>();
        list->cellWidth = 100;
        list->cellCountForTableView = [count](TableView*) { return count; };
        int fills = 0;
        list->willShowCellAtIndex = [fills](TableView*, TableViewCell*, int i) mutable { fills += i; };
    }
    eng.Tick(1.0 / 60.0);
    list->Reload();
    eng.Tick(1.0 / 60.0);
    const int firstScreen = cellsMade;

    const float base = count > 10000 ? static_cast<float>(count) * 50.0f : 0.0f;
    content->anchoredPosition.y = base;
    // A warm-up sweep before timing.
    float y = 0, step = 37;
    auto advance = [&] {
        y += step;
        if (y > 9000 || y < 0) {
            step = -step;
            y += 2 * step;
        }
        content->anchoredPosition.y = base + y;
        eng.Tick(1.0 / 60.0);
    };
    for (int i = 0; i < 600; ++i) advance();

    for (auto _ : state) advance();

    state.counters["first_screen_cells"] = static_cast<double>(firstScreen);
    state.counters["cells_made_after_first_screen"] = static_cast<double>(cellsMade - firstScreen);
    state.counters["live_cells"] = static_cast<double>(list->CellPooler()->Collection.size());
}

BENCHMARK(ScrollFrame)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
