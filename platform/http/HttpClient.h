#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/HttpOperation.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace platform {

// Asynchronous HTTP on libcurl's multi interface, stepped once per frame in the
// engine's main-thread phase, so every completion callback runs on the main
// thread inside the frame loop. TLS peers and host names are verified; only
// http and https are spoken, redirects included.
//
// Use from the main thread only.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The client of the current engine. A new engine (one per test) gets a
    // fresh client; transfers of the previous one are dropped unanswered.
    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; done (optional) runs once on the main thread with the
    // answer or the failure. A callback that throws is logged and contained.
    std::shared_ptr<HttpOperation> Send(HttpRequest request, Callback done = {});

    std::shared_ptr<HttpOperation> Get(const std::string& url, HttpHeaders headers = {}, Callback done = {});
    std::shared_ptr<HttpOperation> Post(const std::string& url, std::string body, HttpHeaders headers = {},
                                        Callback done = {});
    std::shared_ptr<HttpOperation> Put(const std::string& url, std::string body, HttpHeaders headers = {},
                                       Callback done = {});
    std::shared_ptr<HttpOperation> Delete(const std::string& url, std::string body = {}, HttpHeaders headers = {},
                                          Callback done = {});

    // Runs one request to its end on the calling thread, on a transfer handle of its
    // own, and returns the answer or the failure. Blocks: for the few places that
    // read synchronously (feeds, tools), never for backend calls.
    static HttpResponse SendBlocking(HttpRequest request);

    // Moves transfers on and delivers completions; the frame loop calls it.
    void Step();
    size_t ActiveCount() const;
    // Cancels every transfer in flight; none of their callbacks run.
    void CancelAll();

private:
    void BindToCurrentEngine();

    std::shared_ptr<HttpOperation::Owner> owner_;
    uint64_t boundRun_ = 0;
    uint64_t systemId_ = 0;
};

}  // namespace platform
