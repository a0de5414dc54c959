#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Background jobs whose results come back on the main thread. Jobs run on a
// small pool of threads; completions and posted calls run in the main-thread
// phase of the engine that was current when they were started, and are dropped
// if that engine has ended by then. Worker threads never touch the engine.
class Worker {
public:
    // Main thread. done runs on the main thread in a later frame, after job.
    static void Run(std::function<void()> job, std::function<void()> done = {});

    template <class T>
    static void Run(std::function<T()> job, std::function<void(T)> done) {
        auto result = std::make_shared<T>();
        Run([job = std::move(job), result] { *result = job(); },
            [done = std::move(done), result] {
                if (done) done(std::move(*result));
            });
    }

    // Main thread. The job may report progress (0..1) through report; each
    // report reaches onProgress on the main thread, in order, before done.
    using Report = std::function<void(float)>;
    static void RunWithProgress(std::function<void(const Report& report)> job, std::function<void(float)> onProgress,
                                std::function<void()> done);

    // Any thread: fn runs on the main thread during the next frame of the engine
    // last bound (Bind, Run), and not at all once a later engine has bound.
    static void PostToMain(std::function<void()> fn);

    // Main thread: attaches delivery to the current engine (Run does this too).
    static void Bind();

    // Calls waiting for the main thread.
    static size_t PendingCount();
    // Blocks until no job is queued or running (for tests and shutdown).
    static void WaitIdle();
};

}  // namespace platform
