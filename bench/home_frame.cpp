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
// pager slid, and over the still ones.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellLayout.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/window/DesktopWindow.h"
#include "game/RegisterGame.h"
#include "model/AppConfig.h"
#include "model/account/TokenModel.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/Worker.h"
#include "platform/image/ImageDecoder.h"
#include "platform/services/Services.h"
#include "tools/backend/BackendServer.h"
#include "tests/tools/backend/PointedConfig.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The app on home, signed in as the demo user, with a window-sized renderer.
class Home {
public:
    Home() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qorv-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
        dir_ = tmpl;
        platform::Files::SetPersistentDataPath(dir_);
        platform::Files::SetTemporaryCachePath(dir_ + "/cache");
        platform::Files::EnsureDirectory(dir_ + "/cache");
        platform::PlayerPrefs::Open(dir_ + "/prefs.json");
        engine::Debug::SetQuiet(true);
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        engine_ = std::make_unique<engine::Engine>(std::move(clock));
        engine_->GetResources().SetRoot(QORV_BENCH_RESOURCES_DIR);
        platform::ImageDecoder::RegisterLoaders(engine_->GetResources());
        platform::Worker::Bind();

        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        ShellRoot::Reset();
        server_ = std::make_unique<backend::BackendServer>(backend::BackendServer::Options{});
        std::string error;
        if (!server_->Start(0, &error)) throw std::runtime_error(error);
        *AppConfig::Instance() = *interop::PointedConfig(server_->port());
        platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
        API::TokenModel session;
        session.token = "seed-demo-token";
        session.refreshToken = "seed-demo-refresh";
        session.isLoggedIn = true;
        API::TokenFiles::WriteToken(session);

        RegisterGame(*engine_);
        engine_->Scenes().LoadScene(static_cast<int>(SceneType::Video));
        renderer_.Attach(*engine_);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!OnHome()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("home did not show");
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Pictures arrive from the backend and the screen's entrance settles.
        for (int i = 0; i < 240; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~Home() {
        renderer_.Detach();
        platform::Worker::WaitIdle();
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        server_->Stop();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        platform::Files::ResetToDefaults();
    }

    // One frame; true when it painted.
    bool Frame(double dt = kFrame) {
        const uint64_t before = renderer_.Paints();
        clock_->Advance(dt);
        engine_->Tick(dt);
        return renderer_.Paints() != before;
    }
    const engine::Renderer& Renderer() const { return renderer_; }

private:
    bool OnHome() {
        engine::Scene* active = engine_->Scenes().GetActiveScene();
        GameManager* root = GameManager::GetInstance();
        return active && active->BuildIndex() == static_cast<int>(SceneType::HomeScene) && root &&
               root->sceneController && !root->sceneController->IsSwitching();
    }

    std::string dir_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<backend::BackendServer> server_;
    engine::Renderer renderer_{540, 960};
};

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
void WindowedHome(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Home home;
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
BENCHMARK(WindowedHome)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
#endif

}  // namespace
