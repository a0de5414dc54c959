#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BaseResponse.h"
#include "platform/json/JsonRecord.h"

// One football team of the teams list.
struct TeamDetailsModel {
    int32_t id = 0;  // cards name it in tmId; filters send it as text
    std::string name;
    std::string market;
    std::string logo;
    std::string venueId;
    std::string country;
    std::string venueName;
    std::string city;
    std::string state;
    int32_t capacity = 0;
    std::string surface;
    std::string type;
    std::string zip;
    std::string address;
    std::string background;
    bool hideInOb = false;   // left out of the favourite-team pickers
    bool hideInFil = false;  // left out of allTeams and so of the filter panel

    // fullTeamName when set, else name in upper case (then kept in fullTeamName).
    const std::string& FullTeamName();

private:
    std::string fullTeamName;  // display-name cache; not a JSON key
};
JSON_RECORD(TeamDetailsModel, id, name, market, logo, venueId, country, venueName, city, state, capacity, surface, type,
            zip, address, background, hideInOb, hideInFil)

// The teams list with the address and stamp of the team-logo archive; also the
// content of the teams file.
struct TeamsZipModel {
    std::string zip_url;
    std::vector<TeamDetailsModel> list;
    std::string zip_last_modified_time;
};
JSON_RECORD(TeamsZipModel, zip_url, list, zip_last_modified_time)

struct TeamsZipResponseModel : BaseResponse {
    TeamsZipModel data;
};
JSON_RECORD_EXTENDS(TeamsZipResponseModel, BaseResponse, data)

struct TeamResponseModel : BaseResponse {
    TeamDetailsModel data;
};
JSON_RECORD_EXTENDS(TeamResponseModel, BaseResponse, data)
