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

std::shared_ptr<const NetworkCheck::InternetCheckEvent::List> NetworkCheck::InternetCheckEvent::Current() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

int NetworkCheck::InternetCheckEvent::Add(CheckInternetStateDelegate handler) {
    const int handle = nextHandle_.fetch_add(1);
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*handlers_);
    next->push_back({handle, std::move(handler)});
    handlers_ = std::move(next);
    return handle;
}

void NetworkCheck::InternetCheckEvent::Remove(int handle) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*handlers_);
    std::erase_if(*next, [handle](const Entry& e) { return e.handle == handle; });
    handlers_ = std::move(next);
}

void NetworkCheck::InternetCheckEvent::Raise(bool state) const {
    // Outside the lock: a handler may add or remove handlers.
    std::shared_ptr<const List> list = Current();
    for (const Entry& e : *list)
        if (e.handler) e.handler(state);
}

size_t NetworkCheck::InternetCheckEvent::Count() const { return Current()->size(); }
