/*
 * Checks for open internet access by fetching a page and looking for a marker text near its start.
 * The calls block, and IsInternetAvailable retries without a pause, so three timed-out requests
 * can hold the calling thread for about 30 seconds.
 */
#include "app/screens/VeltraUtility.h"

#include "engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Utf8.h"

std::string VeltraUtility::GetHtmlFromUri(const std::string& resource) {
    platform::HttpRequest request;
    request.url = resource;
    request.timeoutSeconds = 10;
    platform::HttpResponse response = platform::HttpClient::SendBlocking(std::move(request));
    if (!response.Answered() || response.status < 200 || response.status > 298) return "";
    // One read into an 80-character buffer.
    size_t i = 0;
    // Next moves i past a whole character, so the cut never splits one. The probe marker must lie
    // entirely within these 80 characters to be found.
    for (int chars = 0; chars < 80 && i < response.body.size(); ++chars) platform::Utf8::Next(response.body, i);
    return response.body.substr(0, i);
}

bool VeltraUtility::IsInternetAvailableInLoop() {
    std::string html = GetHtmlFromUri(probePage);
    if (html.empty()) {
        engine::Debug::Log("Please check your internet conection");
        return false;
    }
    if (html.find(probeMarker) != std::string::npos) return true;
    engine::Debug::Log("Please check your internet conection might be you need to enter password to connect");
    return false;
}

bool VeltraUtility::IsInternetAvailable() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (IsInternetAvailableInLoop()) return true;
    }
    return false;
}
