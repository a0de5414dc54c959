#include "platform/services/AdNetworkSandbox.h"

#include "platform/Worker.h"

namespace platform {

void AdNetworkSandbox::SetReady(const std::string& zone, bool ready) {
    if (ready) notReady_.erase(zone);
    else notReady_.insert(zone);
}

void AdNetworkSandbox::RaiseStarted(const std::string& zone) {
    Worker::PostToMain([this, zone] { adStarted.Raise(zone); });
}

void AdNetworkSandbox::RaiseFinished(const std::string& zone, bool completed) {
    Worker::PostToMain([this, zone, completed] { adFinished.Raise(zone, completed); });
}

void AdNetworkSandbox::RaiseFailed(const std::string& zone, const std::string& error) {
    Worker::PostToMain([this, zone, error] { adFailed.Raise(zone, error); });
}

}  // namespace platform
