#pragma once

#include <memory>
#include <string>

#include "platform/json/JsonRecord.h"

// The app's addresses, local file paths and service keys: one read-only asset
// loaded on first use from "Configuration/AppConfig_LIVE_Qorv".
class AppConfig {
public:
    // The loaded asset, or null while it cannot be loaded (each use tries again).
    // Cached for the rest of the run; a new engine is a new run.
    static AppConfig* Instance();
    // Drops the cached asset (a new engine, or a test, loads it afresh).
    static void Reset();
    // Reads an asset from JSON text; null when the text is not a JSON object or
    // a field is not text (a number or bool is read as its JSON text).
    static std::unique_ptr<AppConfig> FromJson(const std::string& text);

    static constexpr const char* kResourcePath = "Configuration/AppConfig_LIVE_Qorv";

    // Fields in declaration order: base URLs, whole endpoint URLs, local paths, keys.
    std::string skRemoteConfigURL;
    std::string skRemoteConfigImagesURL;
    std::string remoteConfigURLForLogin;
    std::string remoteConfigURLForUser;
    std::string remoteConfigURLForPurchaseWithCoin;
    std::string remoteConfigURLForStaging;
    std::string remoteConfigURLForLogOut;
    std::string remoteConfigURLForTeamsList;
    std::string remoteConfigURLForBanners;
    std::string remoteConfigURLForTrade;
    std::string remoteConfigURLForIAPPurchase;
    std::string remoteConfigURLForCardBack;
    std::string remoteConfigURLForOfferWallClaim;
    std::string remoteConfigURLForVideoAdClaim;
    std::string remoteConfigURLForStoreBrand;
    std::string remoteConfigURLForUserCardMeta;
    std::string remoteConfigURLForPromoCode;
    std::string remoteConfigURLFortimeStamp;
    std::string remoteConfigURLForAchievements;
    std::string remoteConfigURLForAchievementStats;
    std::string remoteConfigURLForOnboardingStore;
    std::string remoteConfigURLForOnboardingTrade;
    std::string remoteConfigURLForAvatarPics;
    std::string remoteContestsDataURL;
    std::string remoteContestseligibleTeamCardsURL;
    std::string remoteContestsUserIDs;
    std::string remoteNotificationURL;
    std::string remoteTicketURL;
    std::string createbattle;
    std::string fetchcardsinbattle;
    std::string updatebattle;
    std::string listingpackwarinstore;
    std::string listingpackwarininventory;
    std::string exchangecards;
    std::string fetchPendingbattleinfo;
    std::string userbattlesHistory;
    std::string battleSummary;
    std::string freeBattlePack;
    std::string leaderBoardBP;
    std::string winperLeaderBoard;
    std::string logPackWarNetworkError;
    std::string remoteTradeSubCollectionFilterURL;
    std::string remoteTradeCardFilterURL;
    std::string remoteLatestInsertCardsURL;
    std::string GetUserCovers;
    std::string GetUserDetails;
    std::string ClaimCovers;
    std::string ReduceCoversToUser;
    std::string cardHunterBaseUrl;
    std::string storeUrl;
    std::string purchaseCover;
    std::string CaptureCard;
    std::string GetFeaturePoints;
    std::string LockCard;
    std::string CardHunterSettings;
    std::string CardHunterUserInstantCardVenu;
    std::string TEAMS_INFO_PATH;
    std::string LOGIN_BANNES_INFO_PATH;
    std::string TIMESTAMP_PATH;
    std::string TOKEN_DATA_PATH;
    std::string LINK_TOKEN_PATH;
    std::string SOCIAL_DATA_PATH;
    std::string PROFILEIMAGES_PATH;
    std::string LOGO_IMAGES_PATH;
    std::string LOGO_IMAGES_FOLDER;
    std::string HELMENT_IMAGES_PATH;
    std::string LAUNCH_BANNERS_CACHE_PATH;
    std::string SCHEDULES_INFO_PATH;
    std::string pushKey;
    std::string apKey;
    std::string googleTranslateAPIKey;
    std::string signingKey;
    std::string appId;
    std::string encryptionPassPhrase;
    std::string encryptedFileSuffix;
    std::string newsFeedURL;  // the RSS feed the news tab reads page by page
    std::string avatarImagesURL;  // the avatar host: built-in avatars are its "<name>.jpg"
    std::string socialPictureHost;  // scheme and host of the social network's profile pictures
    std::string googleWebClientId;  // the app's OAuth web client id for Google sign-in
    // The cloud service's app options.
    std::string cloudApiKey;
    std::string cloudAppId;
    std::string cloudProjectId;
    std::string cloudStorageBucket;
    // The app's store pages, which share texts end with.
    std::string appStoreLink;
    std::string playStoreLink;
    // Where the desktop billing sandbox has the payment service charge for a purchase and issue
    // its receipt; the app holds no key of its own to sign one.
    std::string paymentServiceURL;
    // The video-ad network's application id and its zone ids (comma-separated), and the offer wall's key.
    std::string videoAdsAppId;
    std::string videoAdsZoneIds;
    std::string offerWallKey;
    // The real-time rooms service: the broker's host:port (empty: the desktop's
    // scripted sandbox) and the app identity it is joined as.
    std::string roomServiceAddress;
    std::string roomServiceAppId;
    // The static-map service: the address ends where the query begins, and its
    // key (a credential, kept in memory only).
    std::string staticMapUrl;
    std::string staticMapKey;

    // Device folder joined with a path field by plain concatenation: the field
    // carries its own leading separator.
    std::string SchedulesInfoPath() const;
    std::string TeamsInfoPath() const;
    std::string LoginBannersInfoPath() const;
    std::string ImagesPath() const;
    std::string LogoImagesPath() const;
    std::string HelmetImagesPath() const;
    std::string SocialImagesPath() const;
    std::string TokenPath() const;
    std::string LinkTokenPath() const;
    std::string TimeStampsPath() const;
    std::string LaunchBannersCachePath() const;
    std::string ProfilePicsPath() const;

    const std::string& AndroidPushKey() const { return pushKey; }
    const std::string& ANDROID_PUBLIC_KEY() const { return apKey; }
};
JSON_RECORD(AppConfig,
           skRemoteConfigURL, skRemoteConfigImagesURL, remoteConfigURLForLogin, remoteConfigURLForUser,
           remoteConfigURLForPurchaseWithCoin, remoteConfigURLForStaging, remoteConfigURLForLogOut,
           remoteConfigURLForTeamsList, remoteConfigURLForBanners, remoteConfigURLForTrade,
           remoteConfigURLForIAPPurchase, remoteConfigURLForCardBack, remoteConfigURLForOfferWallClaim,
           remoteConfigURLForVideoAdClaim, remoteConfigURLForStoreBrand, remoteConfigURLForUserCardMeta,
           remoteConfigURLForPromoCode, remoteConfigURLFortimeStamp, remoteConfigURLForAchievements,
           remoteConfigURLForAchievementStats, remoteConfigURLForOnboardingStore,
           remoteConfigURLForOnboardingTrade, remoteConfigURLForAvatarPics, remoteContestsDataURL,
           remoteContestseligibleTeamCardsURL, remoteContestsUserIDs, remoteNotificationURL, remoteTicketURL,
           createbattle, fetchcardsinbattle, updatebattle, listingpackwarinstore, listingpackwarininventory,
           exchangecards, fetchPendingbattleinfo, userbattlesHistory, battleSummary, freeBattlePack,
           leaderBoardBP, winperLeaderBoard, logPackWarNetworkError, remoteTradeSubCollectionFilterURL,
           remoteTradeCardFilterURL, remoteLatestInsertCardsURL, GetUserCovers, GetUserDetails, ClaimCovers,
           ReduceCoversToUser, cardHunterBaseUrl, storeUrl, purchaseCover, CaptureCard, GetFeaturePoints,
           LockCard, CardHunterSettings, CardHunterUserInstantCardVenu, TEAMS_INFO_PATH, LOGIN_BANNES_INFO_PATH,
           TIMESTAMP_PATH, TOKEN_DATA_PATH, LINK_TOKEN_PATH, SOCIAL_DATA_PATH, PROFILEIMAGES_PATH,
           LOGO_IMAGES_PATH, LOGO_IMAGES_FOLDER, HELMENT_IMAGES_PATH, LAUNCH_BANNERS_CACHE_PATH,
           SCHEDULES_INFO_PATH, pushKey, apKey, googleTranslateAPIKey, signingKey, appId, encryptionPassPhrase,
           encryptedFileSuffix, newsFeedURL, avatarImagesURL, socialPictureHost, googleWebClientId, cloudApiKey, cloudAppId, cloudProjectId,
           cloudStorageBucket, appStoreLink, playStoreLink, paymentServiceURL, videoAdsAppId, videoAdsZoneIds,
           offerWallKey, roomServiceAddress, roomServiceAppId, staticMapUrl, staticMapKey)
