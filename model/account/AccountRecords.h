/*
 * Describes the JSON of the user, avatar, achievement, referral and blocked-user replies, plus the
 * body of an achievement claim. Most replies extend BaseResponse and add a data member, whose type
 * mirrors the nesting of the JSON. The records hold values only and check nothing, so the reader
 * tests status before using data. Each macro line repeats the member names and must change
 * together with its struct.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BaseResponse.h"
#include "model/account/UserRecords.h"
#include "platform/json/JsonRecord.h"

// Records of the account and social replies that the client passes through.

struct UserResponseModel : BaseResponse {
    // A single object here, whereas OtherUserResponseModel wraps the same record in an array.
    UserDetailsResponseModel data;
};
JSON_RECORD_EXTENDS(UserResponseModel, BaseResponse, data)

// Another user's profile; the first element is the user.
struct OtherUserResponseModel : BaseResponse {
    // The array may be empty, so check it before taking the first element.
    std::vector<UserDetailsResponseModel> data;
};
JSON_RECORD_EXTENDS(OtherUserResponseModel, BaseResponse, data)

struct AllUsersResponseModel : BaseResponse {
    UserCountResponseModel data;
};
JSON_RECORD_EXTENDS(AllUsersResponseModel, BaseResponse, data)

// Avatar catalogue.
struct AvatarCoin {
    std::string role;
    int32_t coins = 0;
};
JSON_RECORD(AvatarCoin, role, coins)

struct AvatarDataResponseModel {
    int32_t feature_trade_cost = 0;
    std::string avtr_bkt_cloud_url;
    std::string avtr_cloud_url;
    std::string m_dt;  // modification time, as the backend writes it
    // A list rather than a map: finding the amount for a role means scanning it, and nothing here
    // rules out a repeated or absent role.
    std::vector<AvatarCoin> coin;
};
JSON_RECORD(AvatarDataResponseModel, feature_trade_cost, avtr_bkt_cloud_url, avtr_cloud_url, m_dt, coin)

struct AvatarResponseModel : BaseResponse {
    int64_t ts = 0;
    AvatarDataResponseModel data;
};
JSON_RECORD_EXTENDS(AvatarResponseModel, BaseResponse, ts, data)

// Achievements.
struct Reward {
    // The number has no meaning without type, which says what is being given.
    int32_t value = 0;
    std::string type;
};
JSON_RECORD(Reward, value, type)

struct AchievementSubCellData {
    // One step of an achievement. The two flags are read as sent; nothing here derives them from
    // count.
    int32_t count = 0;
    bool achieved = false;
    bool can_claim = false;
    std::vector<Reward> reward;
};
JSON_RECORD(AchievementSubCellData, count, achieved, can_claim, reward)

struct AchievementCellData {
    std::string name;
    std::string activity_key;
    // Kept once for the whole achievement, while each entry of rules has a count, flags and
    // rewards of its own.
    int32_t current_count = 0;
    std::vector<AchievementSubCellData> rules;
};
JSON_RECORD(AchievementCellData, name, activity_key, current_count, rules)

struct AchievementResponseModel : BaseResponse {
    std::vector<AchievementCellData> data;
};
JSON_RECORD_EXTENDS(AchievementResponseModel, BaseResponse, data)

struct AchievementUpdateAttributes {
    int32_t count = 0;
    std::string activity_key;
};
JSON_RECORD(AchievementUpdateAttributes, count, activity_key)

struct AchivementClaimBody {
    // Exists only to add the outer level, so the claim is written as {"attributes": {"count": 3,
    // "activity_key": "..."}} and not as a flat object.
    AchievementUpdateAttributes attributes;
};
JSON_RECORD(AchivementClaimBody, attributes)

struct AchievementClaimedData {
    int32_t xp = 0;
    int32_t coin = 0;
    int32_t level = 0;
    std::string name;
    std::string description;
};
JSON_RECORD(AchievementClaimedData, xp, coin, level, name, description)

struct AchievementClaimedResponseModel {
    // Declares its own status and message instead of extending BaseResponse, because timestamp is
    // a number in this reply and text in the shared envelope.
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    AchievementClaimedData data;
};
JSON_RECORD(AchievementClaimedResponseModel, status, message, timestamp, data)

// Referrals.
struct ReferralBonus {
    int32_t ben_coins = 0;
    int32_t ben_per = 0;
    int32_t ref_coins = 0;
    int32_t ref_per = 0;
    // to_days is declared before from_days, so a positional initialiser must give them in that
    // order.
    int32_t to_days = 0;
    int32_t from_days = 0;
};
JSON_RECORD(ReferralBonus, ben_coins, ben_per, ref_coins, ref_per, to_days, from_days)

struct ReferralSettingsData {
    double price_from = 0;
    double price_to = 0;
    std::string desc;
    std::vector<ReferralBonus> bonus;
};
JSON_RECORD(ReferralSettingsData, price_from, price_to, desc, bonus)

struct ReferralSettingsResponse : BaseResponse {
    int64_t ts = 0;
    // An array of price ranges, each carrying its own list of bonuses.
    std::vector<ReferralSettingsData> data;
};
JSON_RECORD_EXTENDS(ReferralSettingsResponse, BaseResponse, ts, data)

struct ReferralCode {
    std::string user_id;
    std::string referral_code;
};
JSON_RECORD(ReferralCode, user_id, referral_code)

struct ReferralCodeResponse : BaseResponse {
    int64_t ts = 0;
    ReferralCode data;
};
JSON_RECORD_EXTENDS(ReferralCodeResponse, BaseResponse, ts, data)

// Blocked users.
struct BlockedUserDetails {
    std::string user_id;
    std::string nick_name;
    std::string first_name;
    std::string last_name;
    std::string profile_picture;
    std::string created_date_time;
};
JSON_RECORD(BlockedUserDetails, user_id, nick_name, first_name, last_name, profile_picture, created_date_time)

struct BlockedUserResponseData {
    // Sent separately from the list; nothing here keeps it equal to the list's size.
    int32_t count = 0;
    std::vector<BlockedUserDetails> list;
};
JSON_RECORD(BlockedUserResponseData, count, list)

struct BlockedUserResponseModel : BaseResponse {
    BlockedUserResponseData data;
};
JSON_RECORD_EXTENDS(BlockedUserResponseModel, BaseResponse, data)
