/*
 * Plain data records for replies, each followed by a macro line that lists its members for JSON
 * conversion, so a new member has to be added in both places.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The reply envelopes every endpoint shares. Only `status` decides success.

struct BaseResponse {
    int32_t status = 0;
    std::string message;
    std::string timestamp;
};
JSON_RECORD(BaseResponse, status, message, timestamp)

struct GeneralResponse {
    int32_t status = 0;
    std::string message;
};
JSON_RECORD(GeneralResponse, status, message)

struct VersionData {
    std::string appversion;
};
JSON_RECORD(VersionData, appversion)

struct ForceUpdateData {
    // Each entry is an object with its own appversion, not a bare string.
    std::vector<VersionData> version;
    std::string url;  // the update link
};
JSON_RECORD(ForceUpdateData, version, url)

struct ForceUpdateResponse : BaseResponse {
    std::vector<ForceUpdateData> data;
};
JSON_RECORD_EXTENDS(ForceUpdateResponse, BaseResponse, data)

struct TimeStampResponseModel {
    // Does not extend BaseResponse, because its timestamp is a number while the shared one is
    // text.
    int32_t status = 0;
    std::string message;
    int64_t timestamp = 0;
};
JSON_RECORD(TimeStampResponseModel, status, message, timestamp)
