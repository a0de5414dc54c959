/*
 * Flattens the account record and the caller's flags into the block that FireUserInfo sends.
 * Fields without a source here, such as phone and seasonalPosition, keep the struct's defaults.
 */
#include "app/analytics/EngagementUserInfo.h"

#include "model/account/UserRecords.h"
#include "platform/PlayerPrefs.h"

EngagementUserInfo EngagementUserInfo::From(const UserDetailsResponseModel& user, const std::string& token, bool isVip,
                                            bool isRegisteredUser, bool isLogout, const std::string& language) {
    EngagementUserInfo info;
    // A guest, or a user who is logging out, leaves appuID empty; the other fields are filled all
    // the same.
    if (isRegisteredUser && !isLogout) info.appuID = user.user_id;
    info.email = user.email_id;
    info.lastName = user.last_name;
    info.firstName = user.first_name;
    info.userName = user.nick_name;
    info.token = token;
    info.favoriteTeam = user.fav_team;
    info.level = user.score.level;
    info.cardsCount = user.score.cards;
    info.tradesCount = user.score.trades;
    info.friendsCount = user.friends;
    info.followersCount = user.followers;
    info.followingCount = user.following;
    info.coins = user.score.coins;
    info.userType = user.status;
    info.isVip = isVip ? "YES" : "NO";
    info.currentXp = user.score.xp_points;
    info.teamId = user.team_id;
    // The flag is inverted: a registered user gives "NO".
    info.isGuestUser = isRegisteredUser ? "NO" : "YES";
    // The push manager keeps its switch in this preference.
    info.notificationStatus = platform::PlayerPrefs::GetInt("IsNotificationEnabled", 0) == 1;
    // b_cvrs feeds sleevesCover and i_cvrs feeds hardCovers; keep this pairing.
    info.sleevesCover = user.combo.b_cvrs;
    info.hardCovers = user.combo.i_cvrs;
    info.language = language;
    return info;
}
