#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The backend's view of a user, and the small records around it. Field names
// are the backend's wire names, letter for letter.

// How the signed-in user stands to another user.
enum class SocialFriendType : int32_t { None = 0, Friend = 1, Follower = 2, Following = 3, Block = 4 };

// The compact user reference (also the base of the trade user records).
struct BaseUserDetails {
    std::string user_id;
    std::string nick_name;
    std::string profile_picture;
};
JSON_RECORD(BaseUserDetails, user_id, nick_name, profile_picture)

struct Score {
    int32_t level = 0;
    int32_t xp_points = 0;
    int32_t coins = 0;
    int32_t cards = 0;
    int32_t packs = 0;
    int32_t box = 0;
    int32_t trades = 0;
    int32_t tap_joy_balence = 0;
    std::string _id;
    int32_t money_spent = 0;
    int32_t vip_packs = 0;

    // A copy of the counters and the id; money_spent and vip_packs stay 0.
    Score Duplicate() const;
};
JSON_RECORD(Score, level, xp_points, coins, cards, packs, box, trades, tap_joy_balence, _id, money_spent, vip_packs)

struct BattleDetails {
    int32_t b_cnt = 0;
    int32_t wins = 0;
    int32_t pnt = 0;
    int32_t w_p = 0;  // win percentage, 0 to 100
};
JSON_RECORD(BattleDetails, b_cnt, wins, pnt, w_p)

// Card-hunt cover holdings.
struct ComboDetails {
    std::string clm_t;  // claim time of the covers, as the backend writes it
    int32_t b_cvrs = 0;  // sleeve covers
    int32_t i_cvrs = 0;  // hard covers
    int32_t bars = 0;
    int32_t jucs = 0;
    int32_t boost = 0;
};
JSON_RECORD(ComboDetails, clm_t, b_cvrs, i_cvrs, bars, jucs, boost)

struct UserDetailsResponseModel : BaseUserDetails {
    std::string _id;
    std::string first_name;
    std::string last_name;
    // Not read by the client. 64 bits so that a long phone number does not make
    // the whole record unreadable.
    int64_t phone = 0;
    std::string email_id;
    std::string status;
    std::string type;  // UserTypes
    int32_t friends = 0;
    int32_t followers = 0;
    int32_t following = 0;
    std::string fav_team;
    std::string team_id;
    Score score;
    int32_t adColony_balence = 0;
    int32_t on_boarding = 0;
    std::string created_date_time;
    SocialFriendType relation = SocialFriendType::None;
    int32_t on_boarding_stage = 0;
    int32_t on_boarding_step_count = 0;
    std::string source;  // SourceTypes
    std::string kcolco6;
    int32_t achievement = 0;
    int64_t pft = 0;  // Unix seconds at which the next free battle pack is available
    int32_t is_chat_blocked = 0;
    std::string referral_code;
    BattleDetails battle;
    std::string lng;
    int32_t battle_cnt = 0;
    int32_t battle_wins = 0;
    int32_t battle_pnt = 0;
    int32_t battle_wp = 0;
    ComboDetails combo;

    // first_name + " " + last_name.
    std::string UserName() const;
};
JSON_RECORD_EXTENDS(UserDetailsResponseModel, BaseUserDetails, _id, first_name, last_name, phone, email_id, status,
                    type, friends, followers, following, fav_team, team_id, score, adColony_balence, on_boarding,
                    created_date_time, relation, on_boarding_stage, on_boarding_step_count, source, kcolco6,
                    achievement, pft, is_chat_blocked, referral_code, battle, lng, battle_cnt, battle_wins, battle_pnt,
                    battle_wp, combo)

// The reduced score block of the local score push.
struct ScoreWithoutCard {
    int32_t level = 0;
    int32_t xp_points = 0;
    int32_t coins = 0;
    int32_t packs = 0;
    int32_t box = 0;
};
JSON_RECORD(ScoreWithoutCard, level, xp_points, coins, packs, box)

struct UserScoreDataModel {
    ScoreWithoutCard score;
    std::string source;
};
JSON_RECORD(UserScoreDataModel, score, source)

struct UserCountResponseModel {
    std::vector<UserDetailsResponseModel> list;
    int32_t count = 0;  // total number of matches
    int32_t followers = 0;
    int32_t following = 0;
    int32_t friends = 0;
};
JSON_RECORD(UserCountResponseModel, list, count, followers, following, friends)

struct UserAccountDeleteDeactivateModel {
    int32_t status = 0;
    std::string message;
    std::string timestamp;
};
JSON_RECORD(UserAccountDeleteDeactivateModel, status, message, timestamp)

struct LogOutResponseModel {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
};
JSON_RECORD(LogOutResponseModel, status, message, timestamp)
