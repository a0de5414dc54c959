// One frame of the home screen as the window draws it (the engine's tick and the
// renderer's paint), for the seeded demo user against the local backend
// in-process, painted at 540 x 960 like the default window. A still frame paints
// nothing; a sliding frame is one of the carousel's or the insert's page changes.
// Goal for a window: a sliding frame well under 5 ms, so the slide stays under 30%
// of a core at 60 frames a second.
//
// WindowedHome runs the same home in a real window (SDL's offscreen driver unless
// SDL_VIDEODRIVER names another, such as x11 under Xvfb) at the display's pace for
// whole seconds of wall time, presenting what each frame painted, and reports the
// process's CPU per second of wall time: over the run, over the seconds in which a
// pager slid, and over the still ones. WindowedLanding does the same on the
// landing a signed-out user sees, which has nothing that moves by itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "bench/DemoHome.h"
#include "engine/window/DesktopWindow.h"

namespace {

using Home = bench::DemoHome;

// Times frames of one kind (painting or not) and lets the others run untimed.
void Frames(benchmark::State& state, bool painting) {
    Home home;
    double area = 0;
    int64_t timed = 0;
    for (auto _ : state) {
        for (;;) {
            auto t0 = std::chrono::steady_clock::now();
            const bool painted = home.Frame();
            auto t1 = std::chrono::steady_clock::now();
            if (painted != painting) continue;
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            for (const engine::PixelBox& b : home.Renderer().Painted()) area += static_cast<double>(b.Area());
            ++timed;
            break;
        }
    }
    if (timed > 0) state.counters["painted px"] = area / static_cast<double>(timed);
}

void StillHomeFrame(benchmark::State& state) { Frames(state, false); }
void SlidingHomeFrame(benchmark::State& state) { Frames(state, true); }

BENCHMARK(StillHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(SlidingHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

#if QORV_HAVE_WINDOW
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One iteration is one second of wall time at the window's frame rate.
void Windowed(benchmark::State& state, Home::Start start) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Home home({}, {}, start);
    std::string error;
    auto window = engine::DesktopWindow::Open({540, 960, "Qorv"}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window->PumpEvents();
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / window->RefreshRate()));
    double cpu = 0, wall = 0, slidingCpu = 0, slidingWall = 0, stillCpu = 0, stillWall = 0;
    int64_t presented = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpu0 = ProcessSeconds();
        bool slid = false;
        auto last = start;
        double dt = std::chrono::duration<double>(interval).count();
        while (Clock::now() - start < std::chrono::seconds(1)) {
            window->PumpEvents();
            const bool painted = home.Frame(dt);
            if (painted || window->NeedsPresent()) {
                window->Present(home.Renderer());
                presented += window->PresentedArea();
            }
            slid = slid || painted;
            std::this_thread::sleep_until(last + interval);
            const auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
            last = now;
        }
        const double c = ProcessSeconds() - cpu0, w = std::chrono::duration<double>(Clock::now() - start).count();
        cpu += c;
        wall += w;
        (slid ? slidingCpu : stillCpu) += c;
        (slid ? slidingWall : stillWall) += w;
    }
    state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
    state.counters["sliding_cpu_per_wall"] = slidingWall > 0 ? slidingCpu / slidingWall : 0;
    state.counters["still_cpu_per_wall"] = stillWall > 0 ? stillCpu / stillWall : 0;
    state.counters["presented_px_per_s"] = wall > 0 ? static_cast<double>(presented) / wall : 0;
}
void WindowedHome(benchmark::State& state) { Windowed(state, Home::Start::Home); }
void WindowedLanding(benchmark::State& state) { Windowed(state, Home::Start::Landing); }
BENCHMARK(WindowedHome)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(WindowedLanding)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
#endif

}  // namespace
