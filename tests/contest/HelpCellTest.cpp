// The help rows as the rewards popup and the help tab fill them, on the registered prefab.

#include <gtest/gtest.h>

#include "contest/ContestPrefabs.h"
#include "contest/HelpView.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

// 11, 12 and 13 take "th" although they end in 1, 2 and 3, and 111 and 113 show that the last two
// digits decide this, not the whole number. 101 ends in 01 and takes "st"; 0 falls to "th".
TEST(HelpCell, OrdinalSuffixes) {
    const struct {
        int n;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},   {3, "rd"},   {4, "th"},   {11, "th"}, {12, "th"}, {13, "th"},
                 {21, "st"}, {22, "nd"},  {23, "rd"},  {101, "st"}, {111, "th"}, {113, "th"}, {0, "th"}};
    for (const auto& c : cases) EXPECT_EQ(HelpCellView::GetStatus(c.n), c.suffix) << c.n;
}

class HelpRows : public ::testing::Test {
protected:
    void SetUp() override { RegisterContestPrefabs(h.Engine().GetResources()); }
    // Gives a new row on each call, so nothing set by one case can show in the next. The result is
    // null when the prefab is not registered or has no HelpCellView.
    HelpCellView* Row() {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/HelpCell");
        engine::Object* row = prefab ? engine::Instantiate(prefab) : nullptr;
        return row ? row->GetComponent<HelpCellView>() : nullptr;
    }
    test::Harness h;
};

TEST_F(HelpRows, RankRangesAndUserRewardsShowAsTheyShould) {
    HelpCellView* single = Row();
    ASSERT_NE(single, nullptr);
    // The same rank at both ends means a single place: "3" and "rd" are shown, while the separator
    // is hidden and the second rank stays empty.
    single->SetContestRewards(3, 3, "500", false, true);
    EXPECT_EQ(single->rankFromText->text, "3");
    EXPECT_EQ(single->rankFromStatus->text, "rd");
    EXPECT_FALSE(single->seperatorText->GetObject()->ActiveSelf());
    EXPECT_EQ(single->rankToText->text, "");
    EXPECT_TRUE(single->bottomLine->ActiveSelf());

    HelpCellView* range = Row();
    // Two different ranks show both ends, 4th and 10th, with the separator. The fourth argument
    // marks the last row, which hides the line below it.
    range->SetContestRewards(4, 10, "200", true, true);
    EXPECT_EQ(range->rankFromStatus->text, "th");
    EXPECT_TRUE(range->seperatorText->GetObject()->ActiveSelf());
    EXPECT_EQ(range->rankToText->text, "10");
    EXPECT_EQ(range->rankToStatus->text, "th");
    EXPECT_TRUE(range->CoinImage->ActiveSelf());
    EXPECT_FALSE(range->bottomLine->ActiveSelf()) << "the last row has no line";

    HelpCellView* user = Row();
    // An empty text is shown as a dash, so both labels read "-" although one argument was empty.
    // The coin is hidden in this row.
    user->SetUserRewards("Week 1", "", "-", false, true);
    EXPECT_EQ(user->rankText->text, "-");
    EXPECT_EQ(user->pointsText->text, "-");
    EXPECT_FALSE(user->CoinImage->ActiveSelf());
}

}  // namespace
