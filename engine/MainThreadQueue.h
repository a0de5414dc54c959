#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Hands work from any thread to the main thread; drained once per frame.
class MainThreadQueue {
public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    // Thread-safe. The function runs during the next drain on the main thread.
    void Post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }

    // Runs what was posted before the call; work posted meanwhile waits a frame.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& fn : batch) fn();
    }

    size_t PendingCount() const {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::thread::id mainThread_;
};

}  // namespace engine
