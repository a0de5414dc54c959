#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/backend/BackendState.h"

namespace backend {

// The pack-battle leaderboards: every account that has played a battle and
// the seeded players beside them (BackendState::seededBattlePlayers, enough
// for three pages), ranked by wins or by win percentage.
class BattleBoards {
public:
    static constexpr int64_t kMaxLimit = 50;

    struct Row {
        std::string userId, nickName, picture;
        int64_t wins = 0, losses = 0, points = 0;
        int64_t rank = 0;  // 1 + the number of players with more wins
        int64_t Percent() const;  // floor(100 * wins / (wins + losses)), 0 with none
    };
    enum class Order { Wins, Percent };

    // Everyone ranked, best first.
    static std::vector<Row> Board(const BackendState& state, Order order);
    // The wire row of a board line (BPLeader).
    static platform::Json RowJson(const Row& row);
};

}  // namespace backend
