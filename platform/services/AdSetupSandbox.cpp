/*
 * Stands in for the set-up of the ad networks by logging each call and handing the follow-up to
 * the two sandboxes given at construction, which are not owned and may be null. A placement has to
 * be created before its content is requested, or the request is answered as failed. Without a wall
 * or network the call is still logged but nothing answers it.
 */
#include "platform/services/AdSetupSandbox.h"

#include "platform/services/AdNetworkSandbox.h"
#include "platform/services/OfferWallSandbox.h"

namespace platform {

void AdSetupSandbox::CreatePlacement(const std::string& placement) {
    // Creating a placement twice logs two calls but keeps one entry.
    placements_.insert(placement);
    log_.Record("CreatePlacement", {placement});
}

void AdSetupSandbox::RequestPlacementContent(const std::string& placement) {
    const bool known = placements_.count(placement) > 0;
    log_.Record("RequestPlacementContent", {placement, known ? "created" : "unknown"});
    if (!wall_) return;
    if (known) wall_->AnswerRequest(placement);
    else wall_->RaiseRequestFailed(placement, "unknown placement");
}

void AdSetupSandbox::SetOfferWallUserId(const std::string& userId) {
    offerWallUserId_ = userId;
    log_.Record("SetOfferWallUserId", {userId});
}

void AdSetupSandbox::ConfigureVideoAds(const std::string& appId, const std::vector<std::string>& zoneIds,
                                       const std::string& userId, Orientation orientation) {
    videoUserId_ = userId;
    Json zones = Json::array();
    for (const auto& zone : zoneIds) zones.push_back(zone);
    // The app id is a setting: the log says whether one was given, not what it is.
    log_.Record("ConfigureVideoAds",
                {appId.empty() ? "no app id" : "app id set", userId,
                 orientation == Orientation::Portrait ? "portrait" : "landscape"},
                Json{{"zones", zones}});
    if (network_) network_->AnswerConfiguration();
}

}  // namespace platform
