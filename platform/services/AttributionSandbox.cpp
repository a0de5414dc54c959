#include "platform/services/AttributionSandbox.h"

#include "platform/Worker.h"

namespace platform {

void AttributionSandbox::InjectAppOpenAttribution(const AttributionData& data) {
    Worker::PostToMain([this, data] { appOpenAttribution.Raise(data); });
}

void AttributionSandbox::Initialize(const std::string& devKey, const std::string& appId) {
    // The key is a secret setting: only whether one was given is kept.
    log_.Record("Initialize", {appId, devKey.empty() ? "no key" : "key set"});
}

void AttributionSandbox::TrackEvent(const std::string& name, const AttributionData& values) {
    log_.Record("TrackEvent", {name}, ToJsonObject(values));
}

}  // namespace platform
