#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

class GameManager;

// The ad and offer-wall glue of the root object: sets up the offer wall's two
// placements and the video-ad network for the signed-in user.
class AdsHelper : public engine::Behaviour {
public:
    static constexpr const char* kVideoPlacement = "store_video_unit";
    static constexpr const char* kOfferWallPlacement = "Store";

    // Settings of the video-ad network, given by whoever sets the helper up.
    std::string appId;
    std::vector<std::string> zoneIds;
    bool isVideoAdsConfigured = false;
    bool isOfferWallConfigured = false;

    // The helper on the root object's engine object, added there the first time; none without a root object.
    static AdsHelper* Of(GameManager* root);

    // Placements once; the wall's user id on every call.
    void ConfigureOfferWall();
    // Once, for a known user.
    void ConfigureVideoAds();

private:
    std::string UserId() const;
};
