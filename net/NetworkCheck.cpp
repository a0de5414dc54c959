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

NetworkCheck::InternetCheckEvent NetworkCheck::OnInternetCheck;

template <class Edit>
void NetworkCheck::InternetCheckEvent::Swap(Edit edit) {
    std::shared_ptr<const List> seen = handlers_.load();
    for (;;) {
        auto next = std::make_shared<List>(*seen);
        edit(*next);
        // On a lost race seen holds the newer list and the edit is made again on it.
        if (handlers_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

int NetworkCheck::InternetCheckEvent::Add(CheckInternetStateDelegate handler) {
    const int handle = nextHandle_.fetch_add(1);
    Swap([&](List& list) { list.push_back({handle, handler}); });
    return handle;
}

void NetworkCheck::InternetCheckEvent::Remove(int handle) {
    Swap([handle](List& list) { std::erase_if(list, [handle](const Entry& e) { return e.handle == handle; }); });
}

void NetworkCheck::InternetCheckEvent::Raise(bool state) const {
    std::shared_ptr<const List> list = handlers_.load();
    for (const Entry& e : *list)
        if (e.handler) e.handler(state);
}

size_t NetworkCheck::InternetCheckEvent::Count() const { return handlers_.load()->size(); }
