/*
 * Defines three records that AnalyticsManager turns into JSON and passes to SetUserInfo: the full
 * user block, and two small ones that report battle results or settings alone. Each JSON_RECORD
 * line lists the fields of the struct before it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonRecord.h"

struct UserDetailsResponseModel;

// The user information block of the engagement service, field for field in the service's order.
struct EngagementUserInfo {
    std::string appuID;
    std::string email;
    std::string lastName;
    std::string firstName;
    std::string phone;
    std::string userName;
    std::string token;
    std::string facebookID;
    std::string twitterID;
    std::string googleplusID;
    std::string instagramID;
    std::string favoriteTeam;
    int32_t level = 0;
    int32_t cardsCount = 0;
    int32_t tradesCount = 0;
    int32_t friendsCount = 0;
    int32_t followersCount = 0;
    int32_t followingCount = 0;
    int32_t coins = 0;
    std::string userType;
    // Text, "YES" or "NO", as is isGuestUser; notificationStatus is a real bool.
    std::string isVip;
    int32_t currentXp = 0;
    std::string teamId;
    std::string isGuestUser;
    // From leaves both chat fields and seasonalPosition at their defaults; FireUserChatInfo and
    // FireUserSeasonalPosition send them under the same keys.
    std::string participationInForumchat;
    std::string participationInPrivatechat;
    int32_t seasonalPosition = 0;
    bool notificationStatus = false;
    int32_t sleevesCover = 0;
    int32_t hardCovers = 0;
    std::string language;

    static EngagementUserInfo From(const UserDetailsResponseModel& user, const std::string& token, bool isVip,
                                   bool isRegisteredUser, bool isLogout, const std::string& language);
};
// Names all 31 fields in declared order; a new field must be added here too.
JSON_RECORD(EngagementUserInfo, appuID, email, lastName, firstName, phone, userName, token, facebookID, twitterID,
            googleplusID, instagramID, favoriteTeam, level, cardsCount, tradesCount, friendsCount, followersCount,
            followingCount, coins, userType, isVip, currentXp, teamId, isGuestUser, participationInForumchat,
            participationInPrivatechat, seasonalPosition, notificationStatus, sleevesCover, hardCovers, language)

struct EngagementBattleInfo {
    // Filled by position as {rank, won, lost}, so reordering these fields would silently swap the
    // numbers.
    int32_t PackWar_Rank = 0;
    int32_t PackWar_BattlesWon = 0;
    int32_t PackWar_BattlesLost = 0;
};
JSON_RECORD(EngagementBattleInfo, PackWar_Rank, PackWar_BattlesWon, PackWar_BattlesLost)

struct EngagementSettingsInfo {
    // Also filled by position, notifications first.
    bool notificationStatus = false;
    bool soundStatus = false;
};
JSON_RECORD(EngagementSettingsInfo, notificationStatus, soundStatus)
