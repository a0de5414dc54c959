#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace platform {
class HttpOperation;
}

// The one download scheduler of the image loaders: at most MaxConcurrentRequests
// downloads at a time, the newest waiting request first, one started per frame,
// so the cells on screen after a fast scroll load before those scrolled past.
class SimpleImageDownloader : public engine::Behaviour {
public:
    static constexpr int DEFAULT_MAX_CONCURRENT_REQUESTS = 15;

    struct Result {
        std::string bytes;
    };
    struct Request {
        std::string url;
        std::function<void(const Result&)> onDone;
        std::function<void()> onError;
    };

    int MaxConcurrentRequests = 0;  // 0: the default
    std::vector<std::shared_ptr<Request>> _QueuedRequests;
    std::vector<std::shared_ptr<Request>> _ExecutingRequests;

    // The scheduler of the current scene, made when there is none.
    static SimpleImageDownloader* Instance();
    void Enqueue(Request request);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Schedule();
    void Download(std::shared_ptr<Request> request);
    std::vector<std::shared_ptr<platform::HttpOperation>> transfers_;
};
