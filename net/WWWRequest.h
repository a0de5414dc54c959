#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Texture.h"

namespace platform {
class HttpOperation;
}

// A download waited on frame by frame with a time-out: a routine waits while
// KeepWaiting() holds, then reads the result. No feature uses it.
class WWWRequest {
public:
    WWWRequest(const std::string& url, float timeOutSeconds);

    // Adds the frame's time; true while the download is not done and the time-out not passed.
    bool KeepWaiting();
    bool IsDone() const;
    // "Timeout" while not done; the transfer's failure once done; empty on success.
    std::string Error() const;
    // Only for a download that completed without an error.
    std::optional<std::string> Text() const;
    std::shared_ptr<const engine::Texture> Texture() const;
    // The text is a JSON object whose "status" reads "success".
    bool IsSuccess() const;

private:
    std::shared_ptr<platform::HttpOperation> operation_;
    float timeOut_;
    float elapsed_ = 0.0f;
};
