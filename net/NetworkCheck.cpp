#include "net/NetworkCheck.h"

#include "model/AppConfig.h"
#include "platform/http/HttpClient.h"
#include "platform/services/Services.h"

void NetworkCheck::CheckConnectivity(std::function<void(bool)> callback, bool) {
    if (platform::Services::Network().Reachability() == platform::NetworkReachability::NotReachable) {
        if (callback) callback(false);
        return;
    }
    AppConfig* config = AppConfig::Instance();
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Get;
    request.url = config ? config->remoteConfigURLFortimeStamp : std::string();
    request.timeoutSeconds = kProbeTimeOutSeconds;
    platform::HttpClient::Instance().Send(std::move(request), [callback](const platform::HttpResponse& response) {
        if (callback) callback(response.Answered());
    });
}
