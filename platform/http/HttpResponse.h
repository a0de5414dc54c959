#pragma once

#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"

namespace platform {

// Why no HTTP answer came back. None means the server answered, whatever its status.
enum class HttpError {
    None,
    ConnectFailed,   // refused or unreachable
    NameResolution,  // the host name did not resolve
    Tls,             // handshake or certificate verification failed
    Timeout,
    Cancelled,
    InvalidRequest,  // malformed URL, a scheme other than http/https, a header with a line break
    Transport,       // the connection broke mid-way, or an empty reply
    FileWrite,       // the download file could not be written
    TooLarge,        // the body (decompressed) was over the request's limit
};

const char* HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    std::string errorMessage;  // for the developer log
    int status = 0;            // 0 without an answer
    HttpHeaders headers;       // of the final answer after redirects
    std::string body;          // empty when it went to downloadPath
    std::string effectiveUrl;

    // The server answered (any status, 500 included).
    bool Answered() const { return error == HttpError::None; }
    bool IsSuccessStatus() const { return Answered() && status >= 200 && status < 300; }
    // A header of the answer by case-insensitive name; empty when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace platform
