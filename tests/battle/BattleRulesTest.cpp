/*
 * Checks the battle rules as plain functions, with no app, screen or backend behind them. The
 * cases cover a player's record, the stock of a pack and the time left, mostly at the edges where
 * rounding or a last item decides.
 */
#include <gtest/gtest.h>

#include "battle/BattleRules.h"
#include "model/store/StoreRecords.h"

namespace {

// The first line holds what goes in, the second what is expected.
struct RecordCase {
    int32_t played, wins, draws;
    int32_t lost, percentage;
};

// The landing gets b_cnt - wins and the draws; what it shows and what the
// win-percentage row keeps.
TEST(BattleRulesTest, LostLeavesTheDrawsOutAndThePercentageIsTruncated) {
    for (const RecordCase& c : {RecordCase{10, 4, 2, 4, 50}, RecordCase{3, 1, 0, 2, 33}, RecordCase{0, 0, 0, 0, 0},
                                RecordCase{4, 0, 4, 0, 0}, RecordCase{7, 7, 0, 0, 100}, RecordCase{9, 2, 0, 7, 22}}) {
        // For 10 played, 4 won and 2 drawn, the rule gets 6 and 2 and returns 4 lost; 4 wins of 8
        // decided games make 50 percent. With draws alone nothing is decided, and the result is 0.
        const int32_t lost = BattleRules::LostOf(c.played - c.wins, c.draws);
        EXPECT_EQ(lost, c.lost) << c.played << "/" << c.wins << "/" << c.draws;
        EXPECT_EQ(BattleRules::WinPercentage(c.wins, lost), c.percentage) << c.played << "/" << c.wins << "/" << c.draws;
    }
}

TEST(BattleRulesTest, StockRulesAndTheFreePack) {
    PackDetail pack;
    pack.cnt = 10;
    pack.sold_cnt = 8;
    pack.used_cnt = 1;
    // 8 sold and 1 used make 9 of 10, so one is left.
    EXPECT_FALSE(BattleRules::SoldOut(pack));
    EXPECT_TRUE(BattleRules::SoldOutAfterSale(pack)) << "buying the last one marks it sold out at once";
    pack.sold_cnt = 7;
    EXPECT_FALSE(BattleRules::SoldOutAfterSale(pack));
    pack.sold_cnt = 9;
    EXPECT_TRUE(BattleRules::SoldOut(pack));

    PackDetail free;
    free.nm = "Daily";
    free.price_typ = 1;
    EXPECT_TRUE(BattleRules::IsFreePack(free));
    PackDetail named;
    named.nm = "FREE looking";
    named.price = 100;
    named.price_typ = 1;
    EXPECT_FALSE(BattleRules::IsFreePack(named)) << "the price says free, not the name";
}

TEST(BattleRulesTest, RemainingTimeRoundsBothEndsHalvesToEven) {
    EXPECT_EQ(BattleRules::RemainingSeconds(100.0, 160.0), 60);
    EXPECT_EQ(BattleRules::RemainingSeconds(100.5, 160.5), 60);  // 100 and 160
    EXPECT_EQ(BattleRules::RemainingSeconds(101.5, 160.5), 58);  // 102 and 160
    // A time already past stays negative and is not raised to 0.
    EXPECT_EQ(BattleRules::RemainingSeconds(200.0, 100.0), -100);
}

}  // namespace
