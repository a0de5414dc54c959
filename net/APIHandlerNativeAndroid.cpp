#include "net/APIHandlerNativeAndroid.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/LocalClock.h"
#include "net/UrlArgs.h"
#include "platform/http/HttpClient.h"
#include "platform/http/MultipartForm.h"

namespace {

// A dropped request answers like a failure to communicate, one frame later,
// so a waiting caller is never left hanging.
void AnswerDropped(APIHandlerNativeAndroid::ResponseData response) {
    if (!response) return;
    if (engine::Engine* e = engine::Engine::Current())
        e->MainThread().Post([response = std::move(response)] { response(std::string()); });
}

platform::HttpHeaders ToHttpHeaders(const API::HeaderMap& headers) {
    platform::HttpHeaders out;
    out.reserve(headers.size());
    for (const auto& [name, value] : headers)
        if (!name.empty()) out.push_back({name, value});
    return out;
}

void Dispatch(platform::HttpRequest request, APIHandlerNativeAndroid::ResponseData response) {
    ++APIHandlerNativeAndroid::apiCounter;
    platform::HttpClient::Instance().Send(std::move(request),
                                          [response = std::move(response)](const platform::HttpResponse& r) {
                                              // Refused before it left: no network fault, a request fault.
                                              if (r.error == platform::HttpError::InvalidRequest)
                                                  engine::Debug::LogError("request not sent, invalid: " + r.errorMessage);
                                              if (!response) return;
                                              response(r.Answered() ? r.body : std::string());
                                          });
}

}  // namespace

bool APIHandlerNativeAndroid::IsAuthorized(const API::HeaderMap& headers) {
    for (const auto& [name, value] : headers) {
        if (name != "Authorization") continue;
        size_t blank = value.find(' ');
        if (blank == std::string::npos) return false;
        size_t end = value.find(' ', blank + 1);
        std::string_view token(value.data() + blank + 1,
                               (end == std::string::npos ? value.size() : end) - (blank + 1));
        return !token.empty();
    }
    return true;
}

std::string APIHandlerNativeAndroid::CreateFormDataBoundary() {
    double ticks = std::floor((API::LocalClock::Now() - API::LocalClock::kZeroDate) * 1e7);
    uint64_t value = ticks > 0 ? static_cast<uint64_t>(ticks) : 0;
    char hex[32];
    auto result = std::to_chars(hex, hex + sizeof(hex), value, 16);
    return std::string(27, '-') + std::string(hex, result.ptr);
}

std::string APIHandlerNativeAndroid::FormBody(const std::string& boundary, const FormFields& fields) {
    platform::MultipartForm form(boundary);
    for (const auto& [name, value] : fields) form.AddText(name, value.value_or(std::string()));
    return form.Body();
}

void APIHandlerNativeAndroid::Send(platform::HttpMethod method, std::string url, std::string body,
                                   const std::string& contentType, const API::HeaderMap& headers,
                                   ResponseData response) {
    if (!IsAuthorized(headers)) {
        AnswerDropped(std::move(response));
        return;
    }
    platform::HttpRequest request;
    request.method = method;
    // The backend never redirects: a redirect is a failure, not a new origin for the signature.
    request.followRedirects = false;
    request.url = std::move(url);
    if (method != platform::HttpMethod::Get) {
        if (!contentType.empty()) request.headers.push_back({"Content-Type", contentType});
        request.body = std::move(body);
    }
    for (auto& h : ToHttpHeaders(headers)) request.headers.push_back(std::move(h));
    request.timeoutSeconds = timeOutValue;
    Dispatch(std::move(request), std::move(response));
}

void APIHandlerNativeAndroid::Get(const std::string& url, const std::string&, const API::HeaderMap& headers,
                                  ResponseData response, const std::string& query) {
    Send(platform::HttpMethod::Get, url + query, {}, {}, headers, std::move(response));
}

void APIHandlerNativeAndroid::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                   const API::HeaderMap& headers, ResponseData response) {
    Send(platform::HttpMethod::Post, url, body, contentType, headers, std::move(response));
}

void APIHandlerNativeAndroid::Put(const std::string& url, const std::string& body, const std::string& contentType,
                                  const API::HeaderMap& headers, ResponseData response) {
    Send(platform::HttpMethod::Put, url, body, contentType, headers, std::move(response));
}

void APIHandlerNativeAndroid::Delete(const std::string& url, const std::string& body, const std::string& contentType,
                                     const API::HeaderMap& headers, ResponseData response) {
    Send(platform::HttpMethod::Delete, url, body, contentType, headers, std::move(response));
}

void APIHandlerNativeAndroid::SendMultipart(platform::HttpMethod method, const std::string& url,
                                            const FormFields& fields, const API::HeaderMap& headers,
                                            ResponseData response) {
    if (!IsAuthorized(headers)) {
        AnswerDropped(std::move(response));
        return;
    }
    std::string boundary = CreateFormDataBoundary();
    platform::HttpRequest request;
    request.method = method;
    // The backend never redirects: a redirect is a failure, not a new origin for the signature.
    request.followRedirects = false;
    request.url = API::UrlArgs::AbsoluteUri(url);
    request.headers.push_back({"Content-Type", "multipart/form-data; boundary=" + boundary});
    for (auto& h : ToHttpHeaders(headers)) request.headers.push_back(std::move(h));
    request.body = FormBody(boundary, fields);
    request.timeoutSeconds = timeOutValue;
    Dispatch(std::move(request), std::move(response));
}

void APIHandlerNativeAndroid::MultipartPost(const std::string& url, const FormFields& fields, const std::string&,
                                            const std::string&, const std::string&, const API::HeaderMap& headers,
                                            ResponseData response) {
    SendMultipart(platform::HttpMethod::Post, url, fields, headers, std::move(response));
}

void APIHandlerNativeAndroid::MultipartPut(const std::string& url, const FormFields& fields, const std::string&,
                                           const std::string&, const std::string&, const API::HeaderMap& headers,
                                           ResponseData response) {
    SendMultipart(platform::HttpMethod::Put, url, fields, headers, std::move(response));
}
