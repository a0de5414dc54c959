#pragma once

// The app on home, signed in as the seeded demo user against the local backend
// run in-process, with a window-sized renderer, for the benchmarks that start
// from home; or, with no session kept, on the landing (the sign-in scene).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/permissions/StoragePermissionFlow.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellRoot.h"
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
#include "tests/tools/backend/PointedConfig.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BackendState.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

class DemoHome {
public:
    enum class Start { Home, Landing };

    // `seed` changes the backend's state before the app starts; `started` runs
    // once the backend is up, before the app is.
    explicit DemoHome(const std::function<void(backend::BackendState&)>& seed = {},
                      const std::function<void()>& started = {}, Start start = Start::Home) {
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
        if (seed) server_->WithState(seed);
        if (started) started();
        *AppConfig::Instance() = *interop::PointedConfig(server_->port());
        platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
        if (start == Start::Home) {
            API::TokenModel session;
            session.token = "seed-demo-token";
            session.refreshToken = "seed-demo-refresh";
            session.isLoggedIn = true;
            API::TokenFiles::WriteToken(session);
        }

        RegisterGame(*engine_);
        engine_->Scenes().LoadScene(static_cast<int>(SceneType::Video));
        renderer_.Attach(*engine_);
        const SceneType first = start == Start::Home ? SceneType::HomeScene : SceneType::LoginScene;
        if (!RunUntil([this, first] { return Settled(first); }, 30)) throw std::runtime_error("the first screen did not show");
        // Pictures arrive from the backend and the screen's entrance settles.
        for (int i = 0; i < 240; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~DemoHome() {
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
    DemoHome(const DemoHome&) = delete;
    DemoHome& operator=(const DemoHome&) = delete;

    // One frame; true when it painted.
    bool Frame(double dt = kFrame) {
        const uint64_t before = renderer_.Paints();
        clock_->Advance(dt);
        engine_->Tick(dt);
        return renderer_.Paints() != before;
    }
    // Frames until `done` holds, giving the backend and the workers time between
    // them; false after `seconds` of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The scene is active and no switch is under way.
    bool Settled(SceneType scene) {
        engine::Scene* active = engine_->Scenes().GetActiveScene();
        SceneController* controller = ShellRoot::Controller();
        return active && active->BuildIndex() == static_cast<int>(scene) && controller && !controller->IsSwitching();
    }
    const engine::Renderer& Renderer() const { return renderer_; }
    backend::BackendServer& Server() { return *server_; }

private:
    std::string dir_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<backend::BackendServer> server_;
    engine::Renderer renderer_{540, 960};
};

}  // namespace bench
