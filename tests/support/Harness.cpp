/*
 * Sets up an engine whose time moves only when a test asks for frames, with file paths and
 * preferences pointed at the test's folders. The stepping methods all go through Frame, so clock
 * and engine advance together. The folders, preferences, device and worker binding are
 * process-wide state, which is why construction sets them up before a test runs.
 */
#include "support/Harness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/Worker.h"
#include "platform/image/ImageDecoder.h"

namespace test {
namespace {
std::string MakeTempDir(const char* prefix) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string; a failure
    // yields an empty path.
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    dataDir_ = options.dataDir.empty() ? MakeTempDir("qorv-data-") : options.dataDir;
    cacheDir_ = options.cacheDir.empty() ? MakeTempDir("qorv-cache-") : options.cacheDir;
    ownsFolders_ = !options.keepFolders && options.dataDir.empty();
    platform::Files::SetPersistentDataPath(dataDir_);
    platform::Files::SetTemporaryCachePath(cacheDir_);
    platform::PlayerPrefs::Open(dataDir_ + "/prefs.json");
    platform::Device::Reset();
    engine::Debug::SetQuiet(true);
    auto clock = std::make_unique<engine::ManualClock>();
    // The engine takes ownership of the clock, so this raw pointer is taken before the move and is
    // valid only while engine_ lives.
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(std::move(clock));
    engine_->GetResources().SetRoot(QORV_TEST_RESOURCES_DIR);
    platform::ImageDecoder::RegisterLoaders(engine_->GetResources());
    platform::Worker::Bind();
}

Harness::~Harness() {
    // Background work is waited for while the engine and folders still exist; the engine then goes
    // before its folders are deleted.
    platform::Worker::WaitIdle();
    engine_.reset();
    if (ownsFolders_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        std::filesystem::remove_all(cacheDir_, ec);
    }
    platform::Files::ResetToDefaults();
}

void Harness::Frame(double dt) {
    clock_->Advance(dt);
    engine_->Tick(dt);
}

// A partial frame is dropped: 0.04 seconds at 1/60 is 2.4 frames, so two run.
void Harness::Step(double seconds, double frame) {
    // Whole frames; a remainder under a microsecond is rounding, not a frame.
    int frames = static_cast<int>(seconds / frame + 1e-6);
    for (int i = 0; i < frames; ++i) Frame(frame);
}

bool Harness::RunUntil(const std::function<bool()>& pred, double timeout, double frame) {
    double elapsed = 0;
    // The condition is tested before the first frame and again after the last: a timeout of 1 with
    // frames of 0.25 gives four frames and five tests.
    while (!pred()) {
        if (elapsed >= timeout) return false;
        Frame(frame);
        elapsed += frame;
    }
    return true;
}

bool Harness::RunUntilReal(const std::function<bool()>& pred, double timeoutSeconds, double frame) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frame(frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

engine::Object* Harness::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    engine::Object* hit = nullptr;
    engine::Object::ForEachLoadedObject([&](engine::Object* o) {
        if (hit || o->Parent() || o->Name() != rootName || o->IsDestroying()) return;
        // With "Canvas/Panel/Button" the root is matched by "Canvas" and searched for
        // "Panel/Button". A root lacking that child leaves hit null, so another root of the same
        // name still gets its turn.
        hit = slash == std::string::npos ? o : o->Find(path.substr(slash + 1));
    });
    return hit;
}

}  // namespace test
