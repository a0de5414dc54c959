/*
 * Posts a copy of the injected action to the main thread, which raises campaignAction there.
 */
#include "platform/services/EngagementAnalyticsSandbox.h"

#include "platform/Worker.h"

namespace platform {

void EngagementAnalyticsSandbox::InjectCampaignAction(const Json& action) {
    Worker::PostToMain([this, action] { campaignAction.Raise(action); });
}

}  // namespace platform
