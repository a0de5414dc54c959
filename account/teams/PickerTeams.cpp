/*
 * Reads the teams file named by the app config, parses it as JSON and copies out the entries whose
 * hideInOb is false, starting afresh on each call.
 */
#include "account/teams/PickerTeams.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "model/AppConfig.h"
#include "net/FileEncryptor.h"
#include "platform/json/JsonRecord.h"

std::vector<TeamDetailsModel> PickerTeams::Read() {
    AppConfig* config = AppConfig::Instance();
    // No config, no text and no valid JSON all give an empty list, so a caller cannot tell them
    // from a file without teams.
    if (!config) return {};
    std::optional<std::string> text = FileEncryptor::Read(config->TeamsInfoPath());
    if (!text) return {};
    std::optional<TeamsZipModel> model = platform::FromJson<TeamsZipModel>(*text);
    if (!model) return {};
    std::vector<TeamDetailsModel> teams;
    std::copy_if(model->list.begin(), model->list.end(), std::back_inserter(teams),
                 [](const TeamDetailsModel& team) { return !team.hideInOb; });
    return teams;
}
