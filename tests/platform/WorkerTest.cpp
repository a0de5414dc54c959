/*
 * Checks that jobs run off the main thread and that their callbacks come back on it during a
 * frame. Each test creates a Harness, hands work to Worker and steps frames until the callbacks
 * have run. Those callbacks write to the test's locals by reference, so the locals must outlive
 * delivery.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Worker.h"
#include "support/Harness.h"

using platform::Worker;

namespace {

TEST(Worker, JobRunsOffTheMainThreadAndDoneOnIt) {
    test::Harness h;
    // Written on the worker thread, hence atomic; the plain variables are written by callbacks on
    // the main thread.
    std::atomic<bool> jobOffMain{false};
    bool doneOnMain = false;
    int result = 0;
    Worker::Run<int>(
        [&] {
            jobOffMain = !h.Engine().MainThread().IsMainThread();
            return 42;
        },
        [&](int value) {
            result = value;
            doneOnMain = h.Engine().MainThread().IsMainThread() && h.Engine().InFrame();
        });
    Worker::WaitIdle();
    EXPECT_EQ(result, 0) << "done waits for a frame";
    ASSERT_TRUE(h.RunUntilReal([&] { return result == 42; }, 5));
    EXPECT_TRUE(jobOffMain);
    EXPECT_TRUE(doneOnMain);
}

TEST(Worker, ProgressArrivesInOrderBeforeDone) {
    test::Harness h;
    std::vector<float> seen;
    bool done = false;
    Worker::RunWithProgress(
        [](const Worker::Report& report) {
            // Quarters are exact in binary floating point, so the list can be compared with plain
            // equality.
            for (int i = 1; i <= 4; ++i) report(static_cast<float>(i) / 4);
        },
        [&](float p) { seen.push_back(p); }, [&] { done = true; });
    ASSERT_TRUE(h.RunUntilReal([&] { return done; }, 5));
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(Worker, PostFromAnyThreadAndThrowingJobsAreContained) {
    test::Harness h;
    bool posted = false;
    bool doneAfterThrow = false;
    Worker::Bind();  // start-up does this before any thread can post
    std::thread([&] { Worker::PostToMain([&] { posted = true; }); }).join();
    Worker::Run([] { throw std::runtime_error("job bug"); }, [&] { doneAfterThrow = true; });
    ASSERT_TRUE(h.RunUntilReal([&] { return posted && doneAfterThrow; }, 5));
}

TEST(Worker, ResultsOfAnEndedEngineAreDropped) {
    bool delivered = false;
    {
        test::Harness first;
        Worker::Run([] {}, [&] { delivered = true; });
        // The job finishes while the first engine lives, but no frame runs, so its callback is
        // still pending when that engine ends.
        Worker::WaitIdle();
    }
    test::Harness second;
    Worker::Bind();
    // This frame would deliver a callback left over from the first engine.
    second.Step(0.1);
    EXPECT_FALSE(delivered);
}

}  // namespace
