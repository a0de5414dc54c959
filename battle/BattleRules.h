#pragma once

#include <cstdint>
#include <string>

struct PackDetail;

// The figures the battle screens show, as plain rules.
namespace BattleRules {
// Battles lost with the draws taken out: the landing is given b_cnt - wins and
// the draws apart.
int32_t LostOf(int32_t battleLost, int32_t draws);
// wins / (wins + lost) * 100 in single precision, truncated; 0 with no battles.
int32_t WinPercentage(int32_t wins, int32_t lost);
// Whole seconds from start to end, both rounded halves to even first.
int64_t RemainingSeconds(double startTimeStamp, double endTime);
// The pack is sold out once the last one is bought: sold + used + 1 >= created.
bool SoldOutAfterSale(const PackDetail& pack);
// Nothing left to sell: sold + used >= created.
bool SoldOut(const PackDetail& pack);
// The free battle pack, as the backend prices it.
bool IsFreePack(const PackDetail& pack);
}  // namespace BattleRules
