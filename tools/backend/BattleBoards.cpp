/*
 * Builds the pack-battle leaderboard afresh on each call and turns its lines into JSON. Board
 * gathers a row per account that has battled, adds the generated players, ranks the rows by wins
 * and then sorts them. RowJson writes one finished row, so it needs a rank that Board has already
 * set.
 */
#include "tools/backend/BattleBoards.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

constexpr const char* kSeedNames[] = {"Striker", "Keeper", "Winger", "Sweeper", "Playmaker", "Libero", "Poacher", "Anchor"};
constexpr int kAvatars = 5;

// The seeded players' records, the same on every start: wins and losses
// spread so that ranks and percentages differ and many tie, none with more
// than five wins, so the seeded accounts keep their places at the top.
BattleBoards::Row Seeded(size_t i) {
    BattleBoards::Row row;
    char id[32];
    std::snprintf(id, sizeof id, "bp_player_%03zu", i + 1);
    row.userId = id;
    // For i = 4 this gives bp_player_005, Playmaker5, avatar_5, 4 wins, 2 losses and 120 points,
    // which Percent turns into 66.
    row.nickName = std::string(kSeedNames[i % std::size(kSeedNames)]) + std::to_string(i + 1);
    row.picture = std::string(kBasePlaceholder) + "/images/avatars/avatar_" + std::to_string(i % kAvatars + 1) + ".jpg";
    row.wins = static_cast<int64_t>((i * 7) % 6);
    row.losses = static_cast<int64_t>((i * 3) % 11 + 1);
    row.points = row.wins * 30 + static_cast<int64_t>(i % 4);
    return row;
}

}  // namespace

int64_t BattleBoards::Row::Percent() const { return wins + losses > 0 ? 100 * wins / (wins + losses) : 0; }

std::vector<BattleBoards::Row> BattleBoards::Board(const BackendState& state, Order order) {
    std::vector<Row> rows;
    for (const auto& [id, user] : state.users) {
        const Json& battle = JsonFields::Object(user.record, "battle");
        const int64_t played = JsonFields::Int(battle, "b_cnt");
        if (played <= 0) continue;
        Row row;
        row.userId = user.Id();
        row.nickName = user.Text("nick_name");
        row.picture = user.Text("profile_picture");
        row.wins = JsonFields::Int(battle, "wins");
        // Losses are not stored on the account: they are what is left of the battles after wins
        // and draws, held at 0 when the counts disagree.
        row.losses = std::max<int64_t>(0, played - row.wins - JsonFields::Int(battle, "d_cnt"));
        row.points = JsonFields::Int(battle, "pnt");
        rows.push_back(std::move(row));
    }
    for (size_t i = 0; i < state.seededBattlePlayers; ++i) rows.push_back(Seeded(i));
    std::vector<int64_t> wins;
    for (const Row& r : rows) wins.push_back(r.wins);
    std::sort(wins.begin(), wins.end(), std::greater<>());
    // In the descending list the first entry not above r.wins sits after the players with more
    // wins. With wins 5, 5, 3 the ranks are 1, 1 and 3. The rank counts wins in the percentage
    // order too.
    for (Row& r : rows)
        r.rank = 1 + (std::lower_bound(wins.begin(), wins.end(), r.wins, std::greater<>()) - wins.begin());
    // The user id settles full ties, so pages cut from separate calls keep one order.
    std::sort(rows.begin(), rows.end(), [order](const Row& a, const Row& b) {
        if (order == Order::Percent && a.Percent() != b.Percent()) return a.Percent() > b.Percent();
        if (a.wins != b.wins) return a.wins > b.wins;
        if (a.points != b.points) return a.points > b.points;
        return a.userId < b.userId;
    });
    return rows;
}

Json BattleBoards::RowJson(const Row& row) {
    return {{"_id", row.userId},
            {"user_id", row.userId},
            {"nick_name", row.nickName},
            {"profile_picture", row.picture},
            {"battle",
             {{"b_cnt", row.wins + row.losses}, {"wins", row.wins}, {"pnt", row.points}, {"rnk", row.rank}, {"w_p", row.Percent()}}}};
}

}  // namespace backend
