#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace test {

// An engine on a manual clock with its own data and cache folders, fresh
// preferences and a default device. One per test.
class Harness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    struct Options {
        std::string dataDir;   // reuse folders (to test a restart); empty: new temporary ones
        std::string cacheDir;
        bool keepFolders = false;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    engine::Engine& Engine() { return *engine_; }
    engine::ManualClock& Clock() { return *clock_; }
    const std::string& DataDir() const { return dataDir_; }
    const std::string& CacheDir() const { return cacheDir_; }

    // One frame of dt seconds.
    void Frame(double dt = kFrame);
    // Frames of `frame` seconds until `seconds` have passed.
    void Step(double seconds, double frame = kFrame);
    // Frames until pred holds; false when it did not within timeout seconds of game time.
    bool RunUntil(const std::function<bool()>& pred, double timeout, double frame = kFrame);
    // Like RunUntil, also waiting in real time so other threads (sockets, workers) can answer.
    bool RunUntilReal(const std::function<bool()>& pred, double timeoutSeconds, double frame = kFrame);

    // An object by path from a root ("Canvas/Panel/Button"), inactive ones included.
    engine::Object* Find(const std::string& path) const;

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::ManualClock* clock_ = nullptr;
    std::string dataDir_;
    std::string cacheDir_;
    bool ownsFolders_ = true;
};

}  // namespace test
