/*
 * Keeps the first non-empty upper-case name; later changes to name don't show.
 */
#include "model/cards/TeamDetailsModel.h"

#include "platform/text/Text.h"

const std::string& TeamDetailsModel::FullTeamName() {
    if (fullTeamName.empty()) fullTeamName = platform::Text::ToUpper(name);
    return fullTeamName;
}
