#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Texture.h"
#include "platform/http/HttpClient.h"

namespace platform {

// Downloads an image and decodes it off the main thread.
class TextureDownload {
public:
    // done runs on the main thread with the texture, or null when the request
    // failed, the answer was not 2xx or the bytes were not an image; the
    // response tells which.
    using Callback = std::function<void(std::shared_ptr<const engine::Texture> texture, const HttpResponse& response)>;

    static std::shared_ptr<HttpOperation> Get(const std::string& url, Callback done, double timeoutSeconds = 0);
};

}  // namespace platform
