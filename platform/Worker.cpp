/*
 * Runs jobs on one process-wide pool of threads and brings their results back to the engine's
 * main-thread phase. A job is stamped with the bound run id and queued by Submit; a thread takes
 * it in Loop, and its completion goes through Post into a second queue, which Drain empties. One
 * mutex guards both queues, the busy count and the stop flag.
 */
#include "platform/Worker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Memory.h"

namespace platform {
namespace {

// Stops exceptions here: one leaving a pool thread would end the process, and one leaving a posted
// call would lose the rest of Drain's batch.
void Guarded(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& ex) {
        engine::Debug::LogError(std::string("worker: ") + what + " threw: " + ex.what());
    } catch (...) {
        engine::Debug::LogError(std::string("worker: ") + what + " threw");
    }
}

class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    void Submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void Post(uint64_t run, std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        main_.push_back({run, std::move(fn)});
    }

    void Bind() {
        engine::Engine* e = engine::Engine::Current();
        // Skipping a run that is already bound keeps Drain from being registered twice with the
        // same engine.
        if (!e || e->RunId() == boundRun_.load()) return;
        boundRun_ = e->RunId();
        e->AddSystem(engine::Phase::MainThread, [this] { Drain(); });
    }

    uint64_t BoundRun() const { return boundRun_.load(); }

    void Drain() {
        // The calls are moved out under the lock and run without it, so a call may post again
        // without deadlock; what it posts waits for the next Drain.
        std::vector<Posted> batch;
        {
            std::lock_guard lock(mutex_);
            batch.assign(std::make_move_iterator(main_.begin()), std::make_move_iterator(main_.end()));
            main_.clear();
        }
        uint64_t current = boundRun_.load();
        for (auto& p : batch)
            if (p.run == current) Guarded(p.fn, "main-thread call");
    }

    size_t Pending() {
        std::lock_guard lock(mutex_);
        return main_.size();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough, since a job being run has already left it. Posted
        // main-thread calls are not waited for.
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Jobs still queued are run before the threads end, because Loop returns only once the
        // queue is empty.
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    struct Posted {
        uint64_t run;
        std::function<void()> fn;
    };

    Pool() {
        Memory::FewArenas();
        // Two to four threads: 8 cores give 4, and an unknown count, reported as 0, gives 2.
        unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
    }

    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                // Counted under the same lock as the pop, so WaitIdle cannot see an empty queue
                // and no busy thread in between.
                ++busy_;
            }
            Guarded(job, "job");
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<Posted> main_;
    std::vector<std::thread> threads_;
    // Atomic because PostToMain may read it on any thread while Bind changes it.
    std::atomic<uint64_t> boundRun_{0};
    int busy_ = 0;
    bool stop_ = false;
};

}  // namespace

void Worker::Bind() { Pool::Get().Bind(); }

void Worker::Run(std::function<void()> job, std::function<void()> done) {
    Pool& pool = Pool::Get();
    pool.Bind();
    // Taken now, not when the job ends: by then another engine may be bound, and the completion
    // must not reach it.
    uint64_t run = pool.BoundRun();
    pool.Submit([&pool, run, job = std::move(job), done = std::move(done)]() mutable {
        Guarded(job, "job");
        // Posted even if the job threw, as Guarded has swallowed the exception.
        if (done) pool.Post(run, std::move(done));
    });
}

void Worker::RunWithProgress(std::function<void(const Report&)> job, std::function<void(float)> onProgress,
                             std::function<void()> done) {
    Pool& pool = Pool::Get();
    pool.Bind();
    uint64_t run = pool.BoundRun();
    pool.Submit([&pool, run, job = std::move(job), onProgress, done = std::move(done)]() mutable {
        // Reports join the same first-in, first-out queue as done, which keeps them in order and
        // ahead of it.
        Report report = [&pool, run, onProgress](float p) {
            if (onProgress) pool.Post(run, [onProgress, p] { onProgress(p); });
        };
        Guarded([&] { job(report); }, "job");
        if (done) pool.Post(run, std::move(done));
    });
}

void Worker::PostToMain(std::function<void()> fn) { Pool::Get().Post(Pool::Get().BoundRun(), std::move(fn)); }

size_t Worker::PendingCount() { return Pool::Get().Pending(); }

void Worker::WaitIdle() { Pool::Get().WaitIdle(); }

}  // namespace platform
