/*
 * Works out the lost count, win share, time left and stock checks from plain values, keeping no
 * state.
 */
#include "battle/BattleRules.h"

#include <cmath>

#include "model/store/StoreRecords.h"

namespace BattleRules {

int32_t LostOf(int32_t battleLost, int32_t draws) { return draws >= 1 ? battleLost - draws : battleLost; }

int32_t WinPercentage(int32_t wins, int32_t lost) {
    const int32_t played = wins + lost;
    if (played <= 0) return 0;
    const float share = static_cast<float>(wins) / static_cast<float>(played) * 100.0f;
    // The cast drops the fraction: 2 wins and 1 lost give 66.67, so 66.
    return static_cast<int32_t>(share);
}

int64_t RemainingSeconds(double startTimeStamp, double endTime) {
    // Rounding each side first can shift the result: 2.5 to 3.5 gives 4 - 2 = 2.
    return static_cast<int64_t>(std::nearbyint(endTime)) - static_cast<int64_t>(std::nearbyint(startTimeStamp));
}

bool SoldOutAfterSale(const PackDetail& pack) { return pack.sold_cnt + pack.used_cnt + 1 >= pack.cnt; }
bool SoldOut(const PackDetail& pack) { return pack.sold_cnt + pack.used_cnt >= pack.cnt; }

bool IsFreePack(const PackDetail& pack) { return pack.price_typ == 1 && pack.price == 0; }

}  // namespace BattleRules
