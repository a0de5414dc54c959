/*
 * Runs the jobs of a queue as a chain: the first one queued starts at once, and each completion
 * pops its job and starts the next. The running job stays at the front until then, so a queue that
 * isn't empty means busy.
 */
#include "ui/CustomWorker.h"

#include "engine/Log.h"
#include "platform/Worker.h"

bool CustomWorker::QueueWorker(const std::shared_ptr<Queue>& queue, std::any item,
                               std::function<void(const std::any& item)> action,
                               std::function<void()> actionComplete, std::function<void()> displayError,
                               std::function<void(float, const std::string&)> progressChange) {
    if (!queue) {
        engine::Debug::LogError("CustomWorker: missing argument queue");
        return false;
    }
    auto worker = std::make_shared<CustomWorker>();
    worker->Sender = std::move(item);
    worker->work = std::move(action);
    worker->completed = std::move(actionComplete);
    worker->progress = std::move(progressChange);
    queue->push_back(worker);
    // Later workers start from the completion of the one before.
    if (queue->size() == 1) worker->Start(queue, std::move(displayError));
    return true;
}

void CustomWorker::Start(const std::shared_ptr<Queue>& queue, std::function<void()> displayError) {
    if (progress) progress(0.0f, "Performing operation...");
    auto self = queue->front();
    platform::Worker::Run(
        [self] {
            // A cancelled job skips its work, but its completion still runs and the chain goes on.
            if (!self->cancelled && self->work) self->work(self->Sender);
        },
        [self, queue, displayError] {
            // Runs before the pop, so a job queued from here finds the queue busy and waits for
            // the start below.
            if (self->completed) self->completed();
            if (!queue->empty() && queue->front() == self) queue->pop_front();
            if (queue->empty()) {
                if (displayError) displayError();
                return;
            }
            queue->front()->Start(queue, displayError);
        });
}
