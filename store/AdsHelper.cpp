/*
 * Keeps an offer wall and rewarded videos from two sources ready to show, and shows them on
 * request. Awake reads the settings and subscribes to both networks' events; those handlers
 * maintain the availability flags that ShowBanner and ShowVideo consume. The two Configure methods
 * start the actual requests and can be called repeatedly. Showing something asks for its
 * replacement straight away, while empty answers are asked again after a growing delay.
 */
#include "store/AdsHelper.h"

#include <algorithm>
#include <cmath>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "model/AppConfig.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"

namespace {
// Strips spaces and tabs only; text made of nothing else becomes empty, which SplitZones relies on
// to drop blank entries.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Empty pieces are skipped, so " z1, ,z2," gives "z1" and "z2", and an empty setting gives no
// zones at all.
std::vector<std::string> SplitZones(const std::string& text) {
    std::vector<std::string> zones;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string zone = Trim(text.substr(start, comma - start));
        if (!zone.empty()) zones.push_back(std::move(zone));
        start = comma + 1;
    }
    return zones;
}

// An information alert titled "Sorry" whose one button runs then.
std::shared_ptr<AlertModel> SorryAlert(const char* key, std::function<void()> then) {
    UIManager* ui = UIManager::Instance();
    // Null tells the caller that no alert was made and that its callback will not run.
    if (!ui || !ui->alertViewController) return nullptr;
    LocalizationManager& text = LocalizationManager::Instance();
    return ui->alertViewController->CreateAlert(text.GetText("Sorry"), text.GetText(key), AlertType::Information,
                                                {platform::Text::ToUpper(text.GetText("Ok"))},
                                                [then = std::move(then)](bool) {
                                                    // The button's result is ignored: the callback runs
                                                    // whichever value arrives.
                                                    if (then) then();
                                                });
}
}  // namespace

// Looks for an existing helper before adding one, so repeated calls get the same instance and its
// state.
AdsHelper* AdsHelper::Of(SharedRoot* root) {
    if (!root) return nullptr;
    engine::Object* holder = root->Component().GetObject();
    if (auto* helper = holder->GetComponent<AdsHelper>()) return helper;
    return holder->AddComponent<AdsHelper>();
}

// Empty while the root, its data handler or the user model does not exist yet.
std::string AdsHelper::UserId() const {
    SharedRoot* root = RootAccess::Root();
    if (root && root->dataHandler && root->dataHandler->userDataModel) return root->dataHandler->userDataModel->user_id;
    return {};
}

void AdsHelper::Awake() {
    if (AppConfig* config = AppConfig::Instance()) {
        appID = config->videoAdsAppId;
        zoneIds = SplitZones(config->videoAdsZoneIds);
    }
    platform::OfferWall& wall = platform::Services::Offers();
    platform::AdNetwork& video = platform::Services::Ads();
    // The handlers hold a checked reference rather than a bare pointer, because an answer may
    // arrive when the helper no longer exists.
    engine::Ref<AdsHelper> self(this);
    subscriptions_.emplace_back(wall.requestSucceeded.Add([self](const std::string& placement, bool available) {
        if (self) self->OnRequestSucceeded(placement, available);
    }));
    subscriptions_.emplace_back(wall.requestFailed.Add([self](const std::string& placement, const std::string&) {
        if (self) self->OnRequestFailed(placement);
    }));
    subscriptions_.emplace_back(wall.contentDismissed.Add([self](const std::string& placement) {
        // Only the offer wall is asked again on closing; ShowVideo has already requested the next
        // video when it shows one.
        if (self && placement == self->offerwallPlacement) self->RequestPlacement(placement);
    }));
    AppConfig* config = AppConfig::Instance();
    // Comes after the wall's subscriptions, so an answer raised during initialisation finds its
    // handlers in place.
    wall.Initialize(config ? config->offerWallKey : std::string());
    subscriptions_.emplace_back(video.configurationCompleted.Add([self] {
        if (!self) return;
        self->isAdcolonyConfigured = true;
        // The first video request waits for this event, since the network needs its configuration
        // first.
        self->RequestVideo();
    }));
    subscriptions_.emplace_back(video.interstitialReady.Add([self](const std::string& zone) {
        if (!self) return;
        self->videoMisses_ = 0;
        // Ad and the flag are set together: ShowVideo tests the flag, then shows the zone kept in
        // Ad.
        self->Ad = zone;
        self->isAdcolonyVideoAvailable = true;
    }));
    subscriptions_.emplace_back(video.interstitialFailed.Add([self](const std::string&) {
        if (!self) return;
        self->Ad.reset();
        self->isAdcolonyVideoAvailable = false;
        // No fill: ask again later, a little later each time.
        ++self->videoMisses_;
        // Gives 2, 4, 8, 16, 32 and 64 seconds for the first six misses; the seventh would be 128
        // and is held at 120. The counter is shared with the wall's video placement, so a miss or
        // a success on either side affects both.
        const double delay = std::min(kRetryDelayCap, kRetryDelay * std::pow(2.0, self->videoMisses_ - 1));
        self->Invoke("RetryVideo", delay, [self] {
            // Checked again when the timer fires, since a video may have become ready during the
            // wait.
            if (self && !self->isAdcolonyVideoAvailable) self->RequestVideo();
        });
    }));
}

void AdsHelper::OnDestroy() { subscriptions_.clear(); }

void AdsHelper::RequestPlacement(const std::string& placement) {
    platform::Services::AdsSetup().RequestPlacementContent(placement);
}

// Zero before any miss. A placement other than the offer wall uses the video counter.
double AdsHelper::RetryDelay(const std::string& placement) const {
    const int misses = placement == offerwallPlacement ? bannerMisses_ : videoMisses_;
    if (misses <= 0) return 0;
    return std::min(kRetryDelayCap, kRetryDelay * std::pow(2.0, misses - 1));
}

// The miss is counted before the delay is computed, so the first retry waits 2 seconds and not 0.
// The placement is part of the timer's name, which keeps the two placements' retries apart.
void AdsHelper::RetryLater(const std::string& placement) {
    if (placement == offerwallPlacement) ++bannerMisses_;
    else ++videoMisses_;
    engine::Ref<AdsHelper> self(this);
    Invoke("Retry:" + placement, RetryDelay(placement), [self, placement] {
        if (self) self->RequestPlacement(placement);
    });
}

void AdsHelper::OnRequestSucceeded(const std::string& placement, bool contentAvailable) {
    // The request itself worked but there is nothing to show, so this counts as a miss and is
    // retried quietly, without an alert.
    if (!contentAvailable) {
        RetryLater(placement);
        return;
    }
    if (placement == offerwallPlacement) {
        bannerMisses_ = 0;
        isTapjoyBannerAvailable = true;
    } else {
        videoMisses_ = 0;
        isTapjoyVideoAvailable = true;
    }
}

// The two placements recover differently: a failed offer wall tells the user and waits for the
// alert's button, while a failed video is retried by timer.
void AdsHelper::OnRequestFailed(const std::string& placement) {
    if (placement == offerwallPlacement) {
        isTapjoyBannerAvailable = false;
        ShowContentNotAvailable();
        return;
    }
    isTapjoyVideoAvailable = false;
    RetryLater(placement);
}

void AdsHelper::ShowContentNotAvailable() {
    // One such alert in the queue says it all.
    if (contentAlertQueued_) return;
    engine::Ref<AdsHelper> self(this);
    auto alert = SorryAlert("ContentNotAvailable", [self] {
        if (!self) return;
        // Cleared before the new request, so if that one fails too it can raise an alert again.
        self->contentAlertQueued_ = false;
        self->RequestPlacement(self->offerwallPlacement);
    });
    // Stays false when no alert could be made; otherwise no button would ever clear it and later
    // alerts would be blocked.
    contentAlertQueued_ = alert != nullptr;
}

void AdsHelper::ConfigureTapjoy() {
    platform::AdSetup& wall = platform::Services::AdsSetup();
    if (!placementsCreated_) {
        placementsCreated_ = true;
        for (const std::string& placement : {videoPlayPlacement, offerwallPlacement}) {
            wall.CreatePlacement(placement);
            RequestPlacement(placement);
        }
    }
    // Sent on each call, unlike the placements, because the user may become known or change after
    // the first one.
    wall.SetOfferWallUserId(UserId());
}

void AdsHelper::ConfigureAdcolonyAds() {
    // videoConfigureAsked_ covers the time between asking and the completion event, when
    // isAdcolonyConfigured is still false.
    if (isAdcolonyConfigured || videoConfigureAsked_) return;
    const std::string user = UserId();
    // Rewards are credited to the configured user: without one, wait for a later call.
    if (user.empty()) return;
    videoConfigureAsked_ = true;
    platform::Services::AdsSetup().ConfigureVideoAds(appID, zoneIds, user, platform::AdSetup::Orientation::Portrait);
}

void AdsHelper::RequestVideo() {
    // Without zones there is no valid index to pick below.
    if (zoneIds.empty()) return;
    platform::AdNetwork& video = platform::Services::Ads();
    video.RequestInterstitial(zoneIds[video.PickZone(zoneIds.size())]);
}

void AdsHelper::ShowBanner() {
    if (!isTapjoyBannerAvailable) {
        ShowContentNotAvailable();
        return;
    }
    platform::Services::Offers().ShowContent(offerwallPlacement);
    // Showing uses the content up, so the next is requested now and the flag stays false until an
    // answer reports new content.
    RequestPlacement(offerwallPlacement);
    isTapjoyBannerAvailable = false;
    AnalyticsManager::FireAnalyticsEvent("Tapjoy", {{"type", "offerwall"}});
}

// Tries the offer wall's video first, then the video network's, and otherwise shows an alert. The
// alert case also returns true, so true does not prove that a video played.
bool AdsHelper::ShowVideo() {
    if (isTapjoyVideoAvailable) {
        isTapjoyVideoAvailable = false;
        platform::Services::Offers().ShowContent(videoPlayPlacement);
        RequestPlacement(videoPlayPlacement);
        AnalyticsManager::FireAnalyticsEvent("Tapjoy", {{"type", "video"}});
        platform::Services::InstallAttribution().TrackEvent("tapjoy_video", {{"af_tapjoyType", "shown"}});
        return false;
    }
    if (isAdcolonyVideoAvailable) {
        if (Ad) platform::Services::Ads().Show(*Ad);
        Ad.reset();
        RequestVideo();
        isAdcolonyVideoAvailable = false;
        AnalyticsManager::FireAnalyticsEvent("Adcolony", {{"type", "video"}});
        return true;
    }
    // The alert's button asks both sources again, as either can fill the next call.
    engine::Ref<AdsHelper> self(this);
    SorryAlert("VideosNotAvailable", [self] {
        if (!self) return;
        self->RequestPlacement(self->videoPlayPlacement);
        self->RequestVideo();
    });
    return true;
}
