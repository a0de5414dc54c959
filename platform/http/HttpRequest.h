#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post, Put, Delete };

const char* HttpMethodName(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

using HttpHeaders = std::vector<HttpHeader>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // http or https only; any other scheme is refused before anything is sent.
    std::string url;
    // Sent in order; a header with an empty name is left out. Without a
    // Content-Type header a body goes out with none (no form-encoding default).
    HttpHeaders headers;
    // Raw bytes for POST, PUT and DELETE; ignored for GET.
    std::string body;
    // Redirects (http and https, at most five) are followed only when set; a
    // signed request must not carry its headers to wherever a reply points.
    bool followRedirects = true;
    // Limit on the whole request, in seconds; 0 means none.
    double timeoutSeconds = 0;
    // A transfer that moves no byte for this long fails as a time-out; 0 means never.
    double stallSeconds = 0;
    // Largest body accepted, counted after decompression; a larger one fails the
    // request (HttpError::TooLarge) before it is held whole.
    uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
    static constexpr uint64_t kDefaultMaxBodyBytes = 16ull << 20;
    // When set, a 2xx body is written to this file (atomically, on success only)
    // instead of memory; any other answer's body still arrives in memory.
    std::string downloadPath;
    // Bytes received so far and the expected total (0 while unknown), on the main thread.
    std::function<void(uint64_t received, uint64_t total)> onProgress;
};

}  // namespace platform
