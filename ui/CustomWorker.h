#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>

// Background jobs run one after another per queue: the next job of a queue
// starts when the one before has completed. Work runs on a worker thread,
// everything else on the main thread.
class CustomWorker {
public:
    using Queue = std::deque<std::shared_ptr<CustomWorker>>;

    std::any Sender;                                          // the item the work is given
    std::function<void(const std::any& item)> work;           // worker thread
    std::function<void()> completed;                          // main thread
    std::function<void(float, const std::string&)> progress;  // main thread
    bool cancelled = false;

    void Cancel() { cancelled = true; }

    // Appends a job that works on item; false (and nothing queued) without a
    // queue. When the queue runs empty, displayError runs after the last completion.
    static bool QueueWorker(const std::shared_ptr<Queue>& queue, std::any item,
                            std::function<void(const std::any& item)> action,
                            std::function<void()> actionComplete, std::function<void()> displayError,
                            std::function<void(float, const std::string&)> progressChange);

private:
    void Start(const std::shared_ptr<Queue>& queue, std::function<void()> displayError);
};
