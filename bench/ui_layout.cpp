/*
 * Builds a long scrolling list of nested layout groups and times the UI work on it, first as
 * layout plus a raycast called directly, then as complete engine ticks. BuildScreen makes the tree
 * through Node and returns its object count, which both benchmarks report beside the time. Each
 * creates its engine before the objects and ticks once before the loop, so the first tick's work
 * stays out of the measurement. The argument of 250 is the number of rows and gives 2,003 objects.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

RectTransform* Node(const std::string& name, Object* parent) {
    return RectTransform::Ensure(Object::Create(name, parent));
}

// A list screen: a masked scroll view whose content is a vertical group of rows;
// each row is a horizontal group of an icon, a name, a score and a button with a label.
// Returns the number of UI objects made.
int BuildScreen(int rows) {
    // Raised by hand next to the Node calls, not inside Node: 3 for the canvas, view and content,
    // then 8 per row.
    int count = 0;
    Object* canvas = Object::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    ++count;
    RectTransform* view = Node("Scroll", canvas);
    view->Stretch();
    view->GetObject()->AddComponent<Image>();
    view->GetObject()->AddComponent<Mask>();
    auto* scroll = view->GetObject()->AddComponent<ScrollRect>();
    ++count;
    RectTransform* content = Node("Content", view->GetObject());
    // Anchored across the parent's top edge with the pivot at the top too, so the content takes
    // the view's width and grows downwards as rows are added.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* vg = content->GetObject()->AddComponent<VerticalLayoutGroup>();
    // Rows keep the height they ask for instead of sharing out spare space. 250 rows ask for 250 *
    // 96 + 249 * 4 + 16 = 25,012 units, which the fitter below turns into the content's height.
    vg->childForceExpandHeight = false;
    vg->spacing = 4;
    vg->padding = {8, 8, 8, 8};
    content->GetObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Linked only now because the content is a child of the view and had to be created after it.
    scroll->content = content;
    scroll->horizontal = false;
    ++count;
    for (int r = 0; r < rows; ++r) {
        RectTransform* row = Node("Row" + std::to_string(r), content->GetObject());
        row->GetObject()->AddComponent<Image>();
        row->GetObject()->AddComponent<LayoutElement>()->preferredHeight = 96;
        auto* hg = row->GetObject()->AddComponent<HorizontalLayoutGroup>();
        hg->childForceExpandWidth = false;
        hg->spacing = 12;
        hg->childAlignment = TextAnchor::MiddleLeft;
        RectTransform* icon = Node("Icon", row->GetObject());
        icon->GetObject()->AddComponent<Image>();
        icon->GetObject()->AddComponent<LayoutElement>()->preferredWidth = 80;
        RectTransform* name = Node("Name", row->GetObject());
        auto* t = name->GetObject()->AddComponent<Text>();
        t->text = "Player " + std::to_string(r);
        t->fontSize = 28;
        // The name is the only child of the row given a flexible width, so it takes the space left
        // by the icon, score and button.
        name->GetObject()->AddComponent<LayoutElement>()->flexibleWidth = 1;
        RectTransform* score = Node("Score", row->GetObject());
        auto* s = score->GetObject()->AddComponent<Text>();
        s->text = std::to_string(1000 + r * 7);
        s->fontSize = 24;
        RectTransform* button = Node("Trade", row->GetObject());
        button->GetObject()->AddComponent<Image>();
        button->GetObject()->AddComponent<Button>();
        button->GetObject()->AddComponent<LayoutElement>()->preferredWidth = 160;
        RectTransform* label = Node("Label", button->GetObject());
        label->Stretch();
        auto* lt = label->GetObject()->AddComponent<Text>();
        lt->text = "TRADE";
        // The label covers the whole button, so it is taken out of raycasts and the button's own
        // image receives the hit.
        lt->raycastTarget = false;
        RectTransform* badge = Node("Badge", button->GetObject());
        badge->GetObject()->AddComponent<Image>();
        // The deepest level of the tree, seven objects down from the canvas.
        RectTransform* badgeText = Node("Count", badge->GetObject());
        badgeText->GetObject()->AddComponent<Text>()->text = "3";
        // Must equal the number of Node calls in this loop body, or the reported object count
        // drifts.
        count += 8;
    }
    return count;
}

// Layout of the whole screen plus one raycast, as one frame of the UI does.
void LayoutAndRaycast(benchmark::State& state) {
    Engine eng(std::make_unique<ManualClock>());
    int objects = BuildScreen(static_cast<int>(state.range(0)));
    eng.Tick(1.0 / 60.0);
    UiSystem* ui = UiSystem::Get();
    float y = 100;
    for (auto _ : state) {
        ui->LayoutAll();
        auto hits = ui->RaycastAll({1000, y});
        benchmark::DoNotOptimize(hits);
        // Moves the ray 7 units per pass so it crosses different rows. y runs 100, 107 and so on
        // up to 1801, the first value above 1800, then returns to 100: 244 positions in all.
        y = y > 1800 ? 100 : y + 7;
    }
    state.counters["objects"] = objects;
}
BENCHMARK(LayoutAndRaycast)->Arg(250)->Unit(benchmark::kMicrosecond);

// A whole engine frame on the same screen (input, event system, layout, scroll view).
void FullFrame(benchmark::State& state) {
    Engine eng(std::make_unique<ManualClock>());
    int objects = BuildScreen(static_cast<int>(state.range(0)));
    eng.Tick(1.0 / 60.0);
    // Each tick is passed a fixed 1/60 second however long it really takes, and nothing here
    // changes the screen between ticks.
    for (auto _ : state) eng.Tick(1.0 / 60.0);
    state.counters["objects"] = objects;
}
BENCHMARK(FullFrame)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace
