// What the app holds in memory with a 500-card album open: the seeded demo user,
// given 500 cards, lands home, opens the album's all-cards list and scrolls it
// from top to bottom, every card's picture fetched and shown on the way. The
// figure is the process's resident set less what it held once the in-process
// backend had started with its seed; what the backend draws and keeps while it
// serves the pictures still counts, so the app's own share is somewhat lower.
// Goal: under 100 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/DemoHome.h"
#include "cards/BookmarkView.h"
#include "cards/CollectionCell.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "ui/GridAdapter.h"

namespace {

constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
constexpr size_t kCards = 500;
constexpr double kMiB = 1024.0 * 1024.0;

// The process's resident set and its peak, in bytes.
struct Resident {
    double now = 0, peak = 0;
};
Resident ResidentSet() {
    Resident r;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return r;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        double kb = 0;
        if (std::sscanf(line, "VmRSS: %lf", &kb) == 1) r.now = kb * 1024;
        if (std::sscanf(line, "VmHWM: %lf", &kb) == 1) r.peak = kb * 1024;
    }
    std::fclose(f);
    return r;
}

// The demo user owns one copy each of kCards different cards.
void FiveHundredCards(backend::BackendState& state) {
    backend::CardStore& cards = state.cards;
    std::vector<backend::CardCopy>& copies = cards.owned[kDemoUserId];
    copies.clear();
    for (size_t i = 0; i < kCards && i < cards.metas.size(); ++i) {
        backend::CardCopy copy;
        copy.id = "album" + std::to_string(i);
        copy.metaId = cards.metas[(i * 7) % cards.metas.size()].id;
        copy.serialNo = static_cast<int32_t>(i + 1);
        copy.acquiredAt = 1790000000 + static_cast<int64_t>(i) * 60;
        copy.source = "pack";
        copies.push_back(std::move(copy));
    }
}

template <class T>
T* Live(const std::function<bool(T&)>& which) {
    for (T* t : engine::Object::FindObjectsOfType<T>(false))
        if (which(*t)) return t;
    return nullptr;
}

void AlbumOf500Cards(benchmark::State& state) {
    double home = 0, app = 0, process = 0, peak = 0, shown = 0;
    for (auto _ : state) {
        Resident before;
        bench::DemoHome run(FiveHundredCards, [&] { before = ResidentSet(); });
        home = ResidentSet().now - before.now;
        ShellRoot::SwitchScene(SceneType::AlbumScene);
        CollectionCell* all = nullptr;
        if (!run.RunUntil([&] {
                all = Live<CollectionCell>([](CollectionCell& c) { return c.collectionName == "allCards"; });
                return run.Settled(SceneType::AlbumScene) && all;
            }, 30)) {
            state.SkipWithError("the album did not open");
            return;
        }
        all->TapAction();
        BookmarkView* list = nullptr;
        if (!run.RunUntil([&] {
                list = Live<BookmarkView>([](BookmarkView& v) { return v.GetObject()->ActiveInHierarchy() && !v.items.empty(); });
                return list != nullptr;
            }, 30)) {
            state.SkipWithError("the all-cards list did not open");
            return;
        }
        GridAdapterBase* grid = list->tableView.Get();
        engine::ScrollRect* scroll = grid ? grid->scrollRect.Get() : nullptr;
        if (!scroll) {
            state.SkipWithError("the list has no scroll");
            return;
        }
        // Flicked down, as a thumb would, until the last page is in and shown.
        run.RunUntil([&] {
            scroll->SetVelocity({0, 2500});
            run.RunUntil([] { return false; }, 0.05);
            return list->isPagingOver && !list->IsRequestInFlight() && scroll->VerticalNormalizedPosition() <= 0.001f;
        }, 120);
        run.RunUntil([] { return false; }, 1.0);
        const Resident after = ResidentSet();
        app = after.now - before.now;
        process = after.now;
        peak = after.peak - before.now;
        shown = static_cast<double>(list->Received().size());
    }
    state.counters["app_MB"] = app / kMiB;
    state.counters["app_peak_MB"] = peak / kMiB;
    state.counters["process_MB"] = process / kMiB;
    state.counters["home_MB"] = home / kMiB;
    state.counters["cards"] = shown;
    if (shown < kCards) state.SkipWithError("not every card was listed");
}
BENCHMARK(AlbumOf500Cards)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
