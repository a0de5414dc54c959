#pragma once

#include <vector>

#include "model/cards/TeamDetailsModel.h"

// The teams the favourite-team pickers offer: those of the launch download's
// encrypted teams file not hidden from them, in the file's order. A missing or
// unreadable file offers none.
class PickerTeams {
public:
    static std::vector<TeamDetailsModel> Read();
};
