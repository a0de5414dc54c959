#include "model/AppConfig.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.h"
#include "platform/Files.h"

AppConfig* AppConfig::_instance = nullptr;

namespace {
std::unique_ptr<AppConfig>& Owned() {
    static std::unique_ptr<AppConfig> owned;
    return owned;
}
uint64_t gLoadedRun = 0;  // the engine run the cached asset was loaded in

using Field = std::string AppConfig::*;
const std::pair<const char*, Field> kFields[] = {
        {"skRemoteConfigURL", &AppConfig::skRemoteConfigURL},
        {"skRemoteConfigImagesURL", &AppConfig::skRemoteConfigImagesURL},
        {"remoteConfigURLForLogin", &AppConfig::remoteConfigURLForLogin},
        {"remoteConfigURLForUser", &AppConfig::remoteConfigURLForUser},
        {"remoteConfigURLForPurchaseWithCoin", &AppConfig::remoteConfigURLForPurchaseWithCoin},
        {"remoteConfigURLForStaging", &AppConfig::remoteConfigURLForStaging},
        {"remoteConfigURLForLogOut", &AppConfig::remoteConfigURLForLogOut},
        {"remoteConfigURLForTeamsList", &AppConfig::remoteConfigURLForTeamsList},
        {"remoteConfigURLForBanners", &AppConfig::remoteConfigURLForBanners},
        {"remoteConfigURLForTrade", &AppConfig::remoteConfigURLForTrade},
        {"remoteConfigURLForIAPPurchase", &AppConfig::remoteConfigURLForIAPPurchase},
        {"remoteConfigURLForCardBack", &AppConfig::remoteConfigURLForCardBack},
        {"remoteConfigURLForOfferWallClaim", &AppConfig::remoteConfigURLForOfferWallClaim},
        {"remoteConfigURLForVideoAdClaim", &AppConfig::remoteConfigURLForVideoAdClaim},
        {"remoteConfigURLForStoreBrand", &AppConfig::remoteConfigURLForStoreBrand},
        {"remoteConfigURLForUserCardMeta", &AppConfig::remoteConfigURLForUserCardMeta},
        {"remoteConfigURLForPromoCode", &AppConfig::remoteConfigURLForPromoCode},
        {"remoteConfigURLFortimeStamp", &AppConfig::remoteConfigURLFortimeStamp},
        {"remoteConfigURLForAchievements", &AppConfig::remoteConfigURLForAchievements},
        {"remoteConfigURLForAchievementStats", &AppConfig::remoteConfigURLForAchievementStats},
        {"remoteConfigURLForOnboardingStore", &AppConfig::remoteConfigURLForOnboardingStore},
        {"remoteConfigURLForOnboardingTrade", &AppConfig::remoteConfigURLForOnboardingTrade},
        {"remoteConfigURLForAvatarPics", &AppConfig::remoteConfigURLForAvatarPics},
        {"remoteContestsDataURL", &AppConfig::remoteContestsDataURL},
        {"remoteContestseligibleTeamCardsURL", &AppConfig::remoteContestseligibleTeamCardsURL},
        {"remoteContestsUserIDs", &AppConfig::remoteContestsUserIDs},
        {"remoteNotificationURL", &AppConfig::remoteNotificationURL},
        {"remoteTicketURL", &AppConfig::remoteTicketURL},
        {"createbattle", &AppConfig::createbattle},
        {"fetchcardsinbattle", &AppConfig::fetchcardsinbattle},
        {"updatebattle", &AppConfig::updatebattle},
        {"listingpackwarinstore", &AppConfig::listingpackwarinstore},
        {"listingpackwarininventory", &AppConfig::listingpackwarininventory},
        {"exchangecards", &AppConfig::exchangecards},
        {"fetchPendingbattleinfo", &AppConfig::fetchPendingbattleinfo},
        {"userbattlesHistory", &AppConfig::userbattlesHistory},
        {"battleSummary", &AppConfig::battleSummary},
        {"freeBattlePack", &AppConfig::freeBattlePack},
        {"leaderBoardBP", &AppConfig::leaderBoardBP},
        {"winperLeaderBoard", &AppConfig::winperLeaderBoard},
        {"logPackWarNetworkError", &AppConfig::logPackWarNetworkError},
        {"remoteTradeSubCollectionFilterURL", &AppConfig::remoteTradeSubCollectionFilterURL},
        {"remoteTradeCardFilterURL", &AppConfig::remoteTradeCardFilterURL},
        {"remoteLatestInsertCardsURL", &AppConfig::remoteLatestInsertCardsURL},
        {"GetUserCovers", &AppConfig::GetUserCovers},
        {"GetUserDetails", &AppConfig::GetUserDetails},
        {"ClaimCovers", &AppConfig::ClaimCovers},
        {"ReduceCoversToUser", &AppConfig::ReduceCoversToUser},
        {"cardHunterBaseUrl", &AppConfig::cardHunterBaseUrl},
        {"storeUrl", &AppConfig::storeUrl},
        {"purchaseCover", &AppConfig::purchaseCover},
        {"CaptureCard", &AppConfig::CaptureCard},
        {"GetFeaturePoints", &AppConfig::GetFeaturePoints},
        {"LockCard", &AppConfig::LockCard},
        {"CardHunterSettings", &AppConfig::CardHunterSettings},
        {"CardHunterUserInstantCardVenu", &AppConfig::CardHunterUserInstantCardVenu},
        {"TEAMS_INFO_PATH", &AppConfig::TEAMS_INFO_PATH},
        {"LOGIN_BANNES_INFO_PATH", &AppConfig::LOGIN_BANNES_INFO_PATH},
        {"TIMESTAMP_PATH", &AppConfig::TIMESTAMP_PATH},
        {"TOKEN_DATA_PATH", &AppConfig::TOKEN_DATA_PATH},
        {"LINK_TOKEN_PATH", &AppConfig::LINK_TOKEN_PATH},
        {"SOCIAL_DATA_PATH", &AppConfig::SOCIAL_DATA_PATH},
        {"PROFILEIMAGES_PATH", &AppConfig::PROFILEIMAGES_PATH},
        {"LOGO_IMAGES_PATH", &AppConfig::LOGO_IMAGES_PATH},
        {"LOGO_IMAGES_FOLDER", &AppConfig::LOGO_IMAGES_FOLDER},
        {"HELMENT_IMAGES_PATH", &AppConfig::HELMENT_IMAGES_PATH},
        {"LAUNCH_BANNERS_CACHE_PATH", &AppConfig::LAUNCH_BANNERS_CACHE_PATH},
        {"SCHEDULES_INFO_PATH", &AppConfig::SCHEDULES_INFO_PATH},
        {"pushKey", &AppConfig::pushKey},
        {"apKey", &AppConfig::apKey},
        {"googleTranslateAPIKey", &AppConfig::googleTranslateAPIKey},
        {"signingKey", &AppConfig::signingKey},
        {"appId", &AppConfig::appId},
        {"encryptionPassPhrase", &AppConfig::encryptionPassPhrase},
        {"encryptedFileSuffix", &AppConfig::encryptedFileSuffix},
        {"newsFeedURL", &AppConfig::newsFeedURL},
};
}  // namespace

AppConfig* AppConfig::FromJson(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return nullptr;
    auto* config = new AppConfig();
    for (const auto& [name, member] : kFields) {
        auto it = doc.find(name);
        if (it != doc.end() && it->is_string()) config->*member = it->get<std::string>();
    }
    return config;
}

AppConfig* AppConfig::Instance() {
    engine::Engine* e = engine::Engine::Current();
    if (_instance && (!e || e->RunId() == gLoadedRun)) return _instance;
    if (!e) return nullptr;
    auto asset = e->GetResources().Load<engine::TextAsset>(kResourcePath);
    if (!asset) {
        engine::Debug::LogError("configuration asset missing");
        return nullptr;
    }
    AppConfig* config = FromJson(asset->text);
    if (!config) {
        engine::Debug::LogError("configuration asset is not a configuration");
        return nullptr;
    }
    Owned().reset(config);
    _instance = config;
    gLoadedRun = e->RunId();
    return _instance;
}

void AppConfig::Reset() {
    _instance = nullptr;
    gLoadedRun = 0;
    Owned().reset();
}

namespace {
std::string Data(const std::string& field) { return platform::Files::PersistentDataPath() + field; }
std::string Cache(const std::string& field) { return platform::Files::TemporaryCachePath() + field; }
}  // namespace

std::string AppConfig::SchedulesInfoPath() const { return Data(SCHEDULES_INFO_PATH); }
std::string AppConfig::TeamsInfoPath() const { return Data(TEAMS_INFO_PATH); }
std::string AppConfig::LoginBannersInfoPath() const { return Data(LOGIN_BANNES_INFO_PATH); }
std::string AppConfig::ImagesPath() const { return platform::Files::PersistentDataPath(); }
std::string AppConfig::LogoImagesPath() const { return Data(LOGO_IMAGES_PATH); }
std::string AppConfig::HelmetImagesPath() const { return Data(HELMENT_IMAGES_PATH); }
std::string AppConfig::SocialImagesPath() const { return Cache(SOCIAL_DATA_PATH); }
std::string AppConfig::TokenPath() const { return Data(TOKEN_DATA_PATH); }
std::string AppConfig::LinkTokenPath() const { return Data(LINK_TOKEN_PATH); }
std::string AppConfig::TimeStampsPath() const { return Data(TIMESTAMP_PATH); }
std::string AppConfig::LaunchBannersCachePath() const { return Cache(LAUNCH_BANNERS_CACHE_PATH); }
std::string AppConfig::ProfilePicsPath() const { return Data(PROFILEIMAGES_PATH); }
