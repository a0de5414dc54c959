#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/BaseResponse.h"
#include "model/account/UserRecords.h"
#include "platform/json/JsonRecord.h"

// VIP status, the daily bonus and the offer-wall claim.

// The daily-bonus countdown; hours are not capped at 23.
struct RemainingHours {
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
};
JSON_RECORD(RemainingHours, h, m, s)

// Takes one second off a clock of hours, minutes and seconds, borrowing from the
// larger parts; false (and nothing changed) when it already reads 0:00:00.
bool CountDownOneSecond(int32_t& hours, int32_t& minutes, int32_t& seconds);

struct DailyRewardsResponseData {
    int32_t rwrd = 0;  // coins of the bonus
    std::string typ;   // reward type
    std::string _id;
    int32_t exp_at = 0;  // when the next bonus is due, server seconds
    int32_t start_at = 0;
    std::string time_zn;
    RemainingHours remainingHours;  // filled by the app

    // The time left from timestamp (server seconds) until exp_at, split with
    // division truncating toward zero, so a passed exp_at gives negative parts.
    // Also kept in remainingHours.
    RemainingHours RemainingTime(int32_t timestamp);
};
JSON_RECORD(DailyRewardsResponseData, rwrd, typ, _id, exp_at, start_at, time_zn, remainingHours)

struct DailyRewardsResponseModel : BaseResponse {
    DailyRewardsResponseData data;
};
JSON_RECORD_EXTENDS(DailyRewardsResponseModel, BaseResponse, data)

struct DailyBodyAttributes {
    std::string timeZone;  // the device's offset from UTC: "05:30:00", "-04:00:00"
};
JSON_RECORD(DailyBodyAttributes, timeZone)

// Body of the daily-bonus claim.
struct DailyRewardsBody {
    DailyBodyAttributes attributes;

    DailyRewardsBody() = default;
    explicit DailyRewardsBody(std::string timeZone) { attributes.timeZone = std::move(timeZone); }
};
JSON_RECORD(DailyRewardsBody, attributes)

// A VIP span.
struct RemainingTime {
    int32_t dd = 0;
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
};
JSON_RECORD(RemainingTime, dd, h, m, s)

struct UserVIPResponseData {
    int32_t exp_at = 0;  // VIP expiry, server seconds
    RemainingTime remainingTime;  // filled by the app
};
JSON_RECORD(UserVIPResponseData, exp_at, remainingTime)

struct UserVIPResponseModel : BaseResponse {
    std::vector<UserVIPResponseData> data;  // only the first is read
};
JSON_RECORD_EXTENDS(UserVIPResponseModel, BaseResponse, data)

struct ClaimModel {
    bool level_updated = false;
    Score score;  // the user's scores after the claim
};
JSON_RECORD(ClaimModel, level_updated, score)

struct TapJoyClaimModel : BaseResponse {
    ClaimModel data;
};
JSON_RECORD_EXTENDS(TapJoyClaimModel, BaseResponse, data)
