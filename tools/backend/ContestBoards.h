#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tools/backend/BackendState.h"

namespace backend {

// The contest leaderboards: the players of a season with their teams, and
// points from the help screen's scoring table applied to the events of the
// seeded games played so far.
class ContestBoards {
public:
    struct Row {
        std::string userId, nickName;
        double points = 0;
        int rank = 0;
    };
    // The board of one week (its contest id) or of the whole season, best first.
    static std::vector<Row> Board(const BackendState& state, const platform::Json& contest, const std::string& weekId,
                                  int64_t now);
    // One player's cards with their points, for a week or the season.
    static platform::Json Cards(const BackendState& state, const platform::Json& contest, const std::string& weekId,
                                const std::string& userId, int64_t now);
    // The participants' count of a season (the seed's and the demo user).
    static size_t Participants(const platform::Json& contest);
};

}  // namespace backend
