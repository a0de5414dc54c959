#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/EHeaderType.h"
#include "platform/http/HttpRequest.h"

// The transport of the backend client: runs each web request asynchronously
// and hands the reply text back on the main thread. A failure to communicate
// (refused, name resolution, TLS, time-out, a broken connection) gives the
// empty text; any HTTP answer, error statuses included, gives its body.
class APIHandlerNativeAndroid {
public:
    using ResponseData = std::function<void(const std::string&)>;
    // Form fields in order; a missing value is null in the signature.
    using FormFields = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // Every endpoint request, multipart included, gives up after this.
    static constexpr int kTimeOutSeconds = 60;
    int timeOutValue = kTimeOutSeconds;
    // Requests handed to the platform in this process.
    static inline int32_t apiCounter = 0;

    void Get(const std::string& url, const std::string& contentType, const API::HeaderMap& headers,
             ResponseData response, const std::string& query = {});
    void Post(const std::string& url, const std::string& body, const std::string& contentType,
              const API::HeaderMap& headers, ResponseData response);
    void Put(const std::string& url, const std::string& body, const std::string& contentType,
             const API::HeaderMap& headers, ResponseData response);
    void Delete(const std::string& url, const std::string& body, const std::string& contentType,
                const API::HeaderMap& headers, ResponseData response);
    // The file arguments are accepted and ignored: no file part is ever sent.
    void MultipartPost(const std::string& url, const FormFields& fields, const std::string& file,
                       const std::string& fileMimeType, const std::string& fileFormKey, const API::HeaderMap& headers,
                       ResponseData response);
    void MultipartPut(const std::string& url, const FormFields& fields, const std::string& file,
                      const std::string& fileMimeType, const std::string& fileFormKey, const API::HeaderMap& headers,
                      ResponseData response);

    // False when the set has an Authorization header whose second blank-separated
    // piece (the bearer token) is empty or absent. Such a request is not sent;
    // its handler is told on the next frame, as for a failure to communicate.
    static bool IsAuthorized(const API::HeaderMap& headers);
    // 27 hyphens and the local date and time in 100-nanosecond units since the
    // year 1, in lower-case hex.
    static std::string CreateFormDataBoundary();
    // The multipart body of the text fields (empty names left out).
    static std::string FormBody(const std::string& boundary, const FormFields& fields);

private:
    void Send(platform::HttpMethod method, std::string url, std::string body, const std::string& contentType,
              const API::HeaderMap& headers, ResponseData response);
    void SendMultipart(platform::HttpMethod method, const std::string& url, const FormFields& fields,
                       const API::HeaderMap& headers, ResponseData response);
};
