#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BaseResponse.h"
#include "platform/json/JsonRecord.h"

// The level table.

struct LevelsDetail {
    int32_t pts = 0;
    int32_t start_xp = 0;
    int32_t end_xp = 0;  // experience at which the level is complete
    int32_t num = 0;     // the level number
    std::string clr;     // HTML colour text
};
JSON_RECORD(LevelsDetail, pts, start_xp, end_xp, num, clr)

struct LevelsDetailResponse : BaseResponse {
    std::vector<LevelsDetail> data;  // one per level, ascending
};
JSON_RECORD_EXTENDS(LevelsDetailResponse, BaseResponse, data)
