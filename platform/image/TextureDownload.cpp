/*
 * Requests an image over HTTP and passes a successful answer's body to the decoder, whose callback
 * reports to done; other answers go to done at once with no texture.
 */
#include "platform/image/TextureDownload.h"

#include "platform/image/ImageDecoder.h"

namespace platform {

std::shared_ptr<HttpOperation> TextureDownload::Get(const std::string& url, Callback done, double timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    // Without a slash, npos + 1 wraps to 0 and the whole URL is the name.
    std::string name = url.substr(url.find_last_of('/') + 1);
    return HttpClient::Instance().Send(std::move(request), [done = std::move(done), name](const HttpResponse& r) {
        if (!r.IsSuccessStatus()) {
            if (done) done(nullptr, r);
            return;
        }
        // Shared ownership keeps a copy of the response for the decoder's callback.
        auto response = std::make_shared<HttpResponse>(r);
        ImageDecoder::DecodeAsync(r.body, name, [done, response](std::shared_ptr<const engine::Texture> texture) {
            if (done) done(std::move(texture), *response);
        });
    });
}

}  // namespace platform
