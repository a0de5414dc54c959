/*
 * Plays the part of a video ad network in memory: it logs requests and shows, and reports outcomes
 * as events posted to the main thread. Readiness is one shared set of zones marked not ready,
 * which decides how a request is answered and which a failed playback adds to. The posted closures
 * hold a bare pointer to the object, so it must outlive them.
 */
#include "platform/services/AdNetworkSandbox.h"

#include <algorithm>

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

void AdNetworkSandbox::AnswerConfiguration() {
    Worker::PostToMain([this] { configurationCompleted.Raise(); });
}

void AdNetworkSandbox::RaiseReady(const std::string& zone) {
    Worker::PostToMain([this, zone] { interstitialReady.Raise(zone); });
}

void AdNetworkSandbox::RaiseRequestFailed(const std::string& zone) {
    Worker::PostToMain([this, zone] { interstitialFailed.Raise(zone); });
}

void AdNetworkSandbox::RequestInterstitial(const std::string& zone) {
    log_.Record("RequestInterstitial", {zone});
    if (IsReady(zone)) RaiseReady(zone);
    else RaiseRequestFailed(zone);
}

size_t AdNetworkSandbox::PickZone(size_t count) {
    // Tested first, because count - 1 would wrap to a huge value at zero. A fixed pick is clamped:
    // index 5 among 3 zones gives 2.
    if (count == 0) return 0;
    if (zonePick_) return std::min(*zonePick_, count - 1);
    return std::uniform_int_distribution<size_t>(0, count - 1)(random_);
}

void AdNetworkSandbox::Show(const std::string& zone) {
    log_.Record("Show", {zone});
    if (!presenter_) return;
    presenter_(zone, [this, zone](bool played) {
        if (played) {
            RaiseFinished(zone, true);
            return;
        }
        // Marked before the events go out, so a listener that requests the zone again gets a
        // failure.
        SetReady(zone, false);
        RaiseFailed(zone, "playback failed");
        RaiseRequestFailed(zone);
    });
}

}  // namespace platform
