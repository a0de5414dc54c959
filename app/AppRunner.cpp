#include "app/AppRunner.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/AppConfig.h"
#include "app/SceneType.h"
#include "app/ShellPrefabs.h"
#include "app/ShellScenes.h"
#include "engine/Engine.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/Worker.h"
#include "platform/image/ImageDecoder.h"
#include "platform/services/Services.h"

int AppRunner::Run(const LaunchOptions& options, std::ostream& out) {
    if (!options.dataDir.empty()) platform::Files::SetPersistentDataPath(options.dataDir);
    if (!options.cacheDir.empty()) platform::Files::SetTemporaryCachePath(options.cacheDir);
    platform::Files::EnsureDirectory(platform::Files::PersistentDataPath());
    platform::Files::EnsureDirectory(platform::Files::TemporaryCachePath());
    platform::PlayerPrefs::Open(platform::Files::PersistentDataPath() + "/prefs.json");

    engine::Engine eng;
    platform::ImageDecoder::RegisterLoaders(eng.GetResources());
    platform::Worker::Bind();
    // Links open in the desktop's browser only when a person is looking.
    platform::Services::Sandbox().urlOpener.SetLaunchExternally(!options.headless);
    if (!options.configFile.empty()) {
        if (!std::filesystem::is_regular_file(options.configFile)) {
            out << "qorv: configuration file " << options.configFile << " not found\n";
            return 2;
        }
        eng.GetResources().AddFileOverride(AppConfig::kResourcePath, options.configFile);
    }
    if (!AppConfig::Instance()) {
        out << "qorv: the configuration could not be loaded\n";
        return 2;
    }

    engine::SceneManager& scenes = eng.Scenes();
    RegisterShellPrefabs(eng.GetResources());
    ShellScenes::Register(scenes);
    scenes.activeSceneChanged.Add([&out](engine::Scene*, engine::Scene* now) {
        if (now && now->BuildIndex() >= 0) out << "scene: " << now->Name() << std::endl;
    });
    scenes.LoadScene(static_cast<int>(SceneType::Video));

    // Headless frames at 60 a second in real time, so timed replies arrive as they would for a person.
    const double frame = 1.0 / 60.0;
    auto next = std::chrono::steady_clock::now();
    while (!engine::Application::IsQuitRequested()) {
        if (options.seconds && engine::Time::unscaledTime >= *options.seconds) break;
        eng.Tick(frame);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frame));
        std::this_thread::sleep_until(next);
    }
    engine::Application::Quit();
    platform::PlayerPrefs::Save();
    platform::Worker::WaitIdle();
    return 0;
}
