#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

class SharedRoot;

// The offer-wall and video-ad glue of the root object: both networks' state,
// the offer wall and the rewarded video the free-coins panel opens.
class AdsHelper : public engine::Behaviour {
public:
    static constexpr const char* kVideoPlacement = "store_video_unit";
    static constexpr const char* kOfferWallPlacement = "Store";
    // A placement with nothing to show is asked again after this delay, doubled per empty answer up to the cap.
    static constexpr double kRetryDelay = 2;
    static constexpr double kRetryDelayCap = 120;

    bool isTapjoyVideoAvailable = false;
    bool isAdcolonyVideoAvailable = false;
    bool isTapjoyBannerAvailable = false;
    bool isAdcolonyConfigured = false;
    std::string videoPlayPlacement = kVideoPlacement;
    std::string offerwallPlacement = kOfferWallPlacement;
    // The zone of the video-ad network's ready video.
    std::optional<std::string> Ad;
    // The video-ad network's settings, read from the configuration when the helper starts.
    std::string appID;
    std::vector<std::string> zoneIds;

    // The helper on the root object's engine object, added there the first time; none without a root object.
    static AdsHelper* Of(SharedRoot* root);

    // Placements once; the wall's user id on every call.
    void ConfigureTapjoy();
    // Once, for a known user.
    void ConfigureAdcolonyAds();
    void ShowBanner();
    // False when the offer wall's video placement played, true otherwise.
    bool ShowVideo();
    // The seconds before the next request of a placement that came back empty.
    double RetryDelay(const std::string& placement) const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::string UserId() const;
    void RequestPlacement(const std::string& placement);
    void RetryLater(const std::string& placement);
    void RequestVideo();
    void ShowContentNotAvailable();
    void OnRequestSucceeded(const std::string& placement, bool contentAvailable);
    void OnRequestFailed(const std::string& placement);

    bool placementsCreated_ = false;
    bool videoConfigureAsked_ = false;
    bool contentAlertQueued_ = false;
    int bannerMisses_ = 0;
    int videoMisses_ = 0;
    std::vector<engine::ScopedSubscription> subscriptions_;
};
