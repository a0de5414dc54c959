#include "net/WWWRequest.h"

#include "engine/Time.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "platform/json/Json.h"

WWWRequest::WWWRequest(const std::string& url, float timeOutSeconds) : timeOut_(timeOutSeconds) {
    platform::HttpRequest request;
    request.url = url;
    operation_ = platform::HttpClient::Instance().Send(std::move(request));
}

bool WWWRequest::KeepWaiting() {
    elapsed_ += engine::Time::deltaTime;
    return !IsDone() && elapsed_ <= timeOut_;
}

bool WWWRequest::IsDone() const { return operation_ && operation_->IsDone(); }

std::string WWWRequest::Error() const {
    if (!IsDone()) return "Timeout";
    const platform::HttpResponse& response = operation_->Response();
    if (!response.Answered()) return response.errorMessage.empty() ? "Transfer failed" : response.errorMessage;
    if (!response.IsSuccessStatus()) return "HTTP " + std::to_string(response.status);
    return {};
}

std::optional<std::string> WWWRequest::Text() const {
    if (!Error().empty()) return std::nullopt;
    return operation_->Response().body;
}

std::shared_ptr<const engine::Texture> WWWRequest::Texture() const {
    auto text = Text();
    if (!text) return nullptr;
    auto decoded = platform::ImageDecoder::Decode(*text);
    return decoded ? std::make_shared<const engine::Texture>(std::move(*decoded)) : nullptr;
}

bool WWWRequest::IsSuccess() const {
    auto text = Text();
    if (!text) return false;
    platform::Json root;
    if (!platform::ParseJson(*text, root) || !root.is_object()) return false;
    auto it = root.find("status");
    return it != root.end() && it->is_string() && it->get<std::string>() == "success";
}
