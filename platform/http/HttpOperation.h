#pragma once

#include <cstdint>
#include <memory>

#include "platform/http/HttpResponse.h"

namespace platform {

class HttpClient;

// One request in flight. A routine can co_await a std::shared_ptr<HttpOperation>;
// it resumes once the request completed, failed or was cancelled.
class HttpOperation {
public:
    bool IsDone() const { return done_; }
    // Stops the transfer; the completion callback is not called and the
    // response reads as Cancelled. Does nothing once done.
    void Cancel();
    // Valid once IsDone().
    const HttpResponse& Response() const { return response_; }
    uint64_t BytesReceived() const { return received_; }
    uint64_t BytesExpected() const { return expected_; }
    // 0..1 of the expected size; 0 while the size is unknown, 1 when done.
    float Progress() const;
    uint64_t Id() const { return id_; }

private:
    friend class HttpClient;
    struct Owner;
    std::weak_ptr<Owner> owner_;
    uint64_t id_ = 0;
    bool done_ = false;
    uint64_t received_ = 0;
    uint64_t expected_ = 0;
    HttpResponse response_;
};

}  // namespace platform
