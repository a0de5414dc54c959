#include "game/AppRunner.h"

#include "game/RegisterGame.h"
#include "game/RoomSandboxKeys.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/billing/SandboxPurchaseDialog.h"
#include "store/SandboxAdPanel.h"
#include "model/AppConfig.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellLayout.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#if QORV_HAVE_WINDOW
#include "engine/window/DesktopWindow.h"
#endif
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/Worker.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/PngWriter.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/MqttRoomService.h"
#include "platform/services/Services.h"

namespace {

constexpr const char* kBillingSandboxFile = "billing-sandbox.json";

bool TimeIsUp(const LaunchOptions& options) {
    return options.seconds && engine::Time::unscaledTime >= *options.seconds;
}

int WriteScreenshot(const engine::Renderer& renderer, const LaunchOptions& options, std::ostream& out) {
    if (!platform::PngWriter::Write(renderer.Snapshot(), options.screenshotFile)) {
        out << "qorv: the screenshot could not be written to " << options.screenshotFile << "\n";
        return 1;
    }
    out << "screenshot: " << options.screenshotFile << std::endl;
    return 0;
}

#if QORV_HAVE_WINDOW
// "Qorv" and, while the hunt's location is on, where the desktop's phone is and where it looks.
std::string HuntTitle() {
    if (platform::Services::Location().Status() == platform::LocationServiceStatus::Stopped) return "Qorv";
    return "Qorv · " + platform::DesktopDevice::Status();
}
#endif

int MissedScreenshot(const LaunchOptions& options, std::ostream& out) {
    out << "qorv: the run ended before the screenshot at " << options.screenshotAt << " s\n";
    return 1;
}

// Frames at 60 a second in real time, so timed replies arrive as they would for a
// person. Only the frame kept as a screenshot is painted.
int RunHeadless(engine::Engine& eng, const LaunchOptions& options, std::ostream& out) {
    const bool shot = !options.screenshotFile.empty();
    const double frame = 1.0 / 60.0;
    auto next = std::chrono::steady_clock::now();
    while (!engine::Application::IsQuitRequested()) {
        if (TimeIsUp(options)) break;
        if (shot && engine::Time::unscaledTime + frame >= options.screenshotAt - 1e-9) {
            engine::Renderer renderer(options.windowWidth, options.windowHeight);
            renderer.Attach(eng);
            eng.Tick(frame);
            return WriteScreenshot(renderer, options, out);
        }
        eng.Tick(frame);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frame));
        std::this_thread::sleep_until(next);
    }
    return shot ? MissedScreenshot(options, out) : 0;
}

// Frames at the display's rate. A frame paints only what changed and is shown only
// when it painted something; between frames the loop sleeps until the next one is
// due or an event arrives, so a still screen costs next to nothing.
int RunWindow(engine::Engine& eng, const LaunchOptions& options, std::ostream& out) {
#if QORV_HAVE_WINDOW
    std::string error;
    auto window = engine::DesktopWindow::Open({options.windowWidth, options.windowHeight, "Qorv"}, error);
    if (!window) {
        out << "qorv: " << error << "; --headless runs without a window\n";
        return 2;
    }
    engine::Renderer renderer(window->FrameWidth(), window->FrameHeight());
    renderer.Attach(eng);
    // The screen-sleep setting is the desktop's screen saver.
    platform::ScreenSleepSetting& sleep = platform::Services::ScreenSleepTimeout();
    engine::DesktopWindow::SetScreenSaverAllowed(sleep.Get() == platform::ScreenSleep::SystemSetting);
    engine::ScopedSubscription sleepChanged = sleep.changed.Add(
        [](platform::ScreenSleep s) { engine::DesktopWindow::SetScreenSaverAllowed(s == platform::ScreenSleep::SystemSetting); });
    const bool shot = !options.screenshotFile.empty();
    std::string shownTitle = "Qorv";
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / window->RefreshRate()));
    auto last = Clock::now();
    double dt = std::chrono::duration<double>(interval).count();
    while (!engine::Application::IsQuitRequested()) {
        if (!window->PumpEvents() || TimeIsUp(options)) break;
        renderer.Resize(window->FrameWidth(), window->FrameHeight());
        const uint64_t paints = renderer.Paints();
        eng.Tick(dt);
        const bool painted = renderer.Paints() != paints;
        const bool shown = painted || window->NeedsPresent();
        if (shown) window->Present(renderer);
        // The hunt's position and heading, while it uses them.
        if (std::string title = HuntTitle(); title != shownTitle) window->SetTitle(shownTitle = title);
        if (shot && engine::Time::unscaledTime >= options.screenshotAt - 1e-9) return WriteScreenshot(renderer, options, out);
        const double untilDue = std::chrono::duration<double>(last + interval - Clock::now()).count();
        window->WaitEvent(AppRunner::SecondsToWait(untilDue, shown, window->VSync()));
        auto now = Clock::now();
        // A stall (a dragged window, a breakpoint) does not become one huge step.
        dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
    }
    return shot ? MissedScreenshot(options, out) : 0;
#else
    out << "qorv: this build has no window (SDL2 was not found); --headless runs without one\n";
    return 2;
#endif
}

}  // namespace

double AppRunner::SecondsToWait(double untilDue, bool shown, bool vsync) {
    constexpr double kVSyncSlack = 0.002;
    return std::max(0.0, untilDue - (shown && vsync ? kVSyncSlack : 0.0));
}

int AppRunner::Run(const LaunchOptions& options, std::ostream& out) {
    if (!options.dataDir.empty()) platform::Files::SetPersistentDataPath(options.dataDir);
    if (!options.cacheDir.empty()) platform::Files::SetTemporaryCachePath(options.cacheDir);
    // A data folder of its own is an install of its own: downloaded pictures are kept by file
    // name only, so a shared cache would show it what another run (another backend) drew.
    else if (!options.dataDir.empty()) platform::Files::SetTemporaryCachePath(options.dataDir + "/cache");
    platform::Files::EnsureDirectory(platform::Files::PersistentDataPath());
    platform::Files::EnsureDirectory(platform::Files::TemporaryCachePath());
    platform::PlayerPrefs::Open(platform::Files::PersistentDataPath() + "/prefs.json");

    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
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

    // The desktop's store: it sells whatever the app lists, asks the person on
    // a sheet, has the payment service charge and sign the receipt, and keeps
    // what was paid and not confirmed in the data folder, so a killed run
    // delivers it later.
    platform::BillingSandbox& billing = platform::Services::Sandbox().billing;
    billing.ListEveryProduct(true);
    if (const std::string& payments = AppConfig::Instance()->paymentServiceURL; !payments.empty()) {
        billing.SetReceiptIssuer(platform::BillingSandbox::PaymentService(payments));
        // Prices and titles are the store's, as a phone's store lists them.
        billing.SetCatalogueSource(platform::BillingSandbox::PaymentCatalogue(payments));
    }
    billing.SetStateFile(platform::Files::PersistentDataPath() + "/" + kBillingSandboxFile);
    SandboxPurchaseDialog::Install(eng);
    // The offer wall and video ads: a panel for the wall, a few seconds for a video.
    SandboxAdPanel::Install(eng);
    // The rooms sandbox: scripted opponents from a file, and keys to drop or lose them.
    if (!options.roomScriptFile.empty()) {
        auto script = platform::Files::ReadAll(options.roomScriptFile);
        std::string error = script ? "" : "it cannot be read";
        if (!script || !platform::Services::Sandbox().rooms.LoadScript(*script, &error)) {
            out << "qorv: room script " << options.roomScriptFile << ": " << error << "\n";
            return 2;
        }
    }
    InstallRoomSandboxKeys(eng);
    // The hunt's phone on the desktop: a place (or a track), keys to walk and turn, a camera picture.
    if (std::string error; !platform::DesktopDevice::Install(eng, options.device, error)) {
        out << "qorv: " << error << "\n";
        return 2;
    }
    // With a broker configured (scripts/run starts one), battles meet real opponents.
    if (!AppConfig::Instance()->roomServiceAddress.empty())
        platform::Services::UseRooms(std::make_unique<platform::MqttRoomService>());

    engine::SceneManager& scenes = eng.Scenes();
    RegisterGame(eng);
    scenes.activeSceneChanged.Add([&out](engine::Scene*, engine::Scene* now) {
        if (now && now->BuildIndex() >= 0) out << "scene: " << now->Name() << std::endl;
    });
    scenes.LoadScene(static_cast<int>(SceneType::Video));

    int status = options.headless ? RunHeadless(eng, options, out) : RunWindow(eng, options, out);
    engine::Application::Quit();
    platform::PlayerPrefs::Save();
    platform::Worker::WaitIdle();
    return status;
}
