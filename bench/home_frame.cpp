// One frame of the home screen as the window draws it (the engine's tick and the
// renderer's paint), for the seeded demo user against the local backend
// in-process, painted at 540 x 960 like the default window. A still frame paints
// nothing; a sliding frame is one of the carousel's or the insert's page changes.
// Goal for a window: a sliding frame well under 5 ms, so the slide stays under 30%
// of a core at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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
    bool Frame() {
        const uint64_t before = renderer_.Paints();
        clock_->Advance(kFrame);
        engine_->Tick(kFrame);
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

}  // namespace
