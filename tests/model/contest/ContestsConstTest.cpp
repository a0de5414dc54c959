#include <gtest/gtest.h>

#include "model/contest/ContestsConst.h"

// Contest times are milliseconds, rounded to whole seconds with ties to the even second.
TEST(ContestTime, MillisecondsRoundToWholeSecondsTiesToEven) {
    const struct {
        double ms;
        int64_t seconds;
    } cases[] = {{1500, 2}, {2500, 2}, {3500, 4}, {1499, 1}, {1501, 2}, {0, 0}, {-1500, -2}, {1767225600000.0, 1767225600}};
    for (const auto& c : cases) EXPECT_EQ(ContestSeconds(c.ms), c.seconds) << c.ms;
    EXPECT_EQ(ContestLocalTime(2500), DateTime::FromUnixSeconds(2));
}

TEST(ContestWords, EntryModesAndGameStatusGroups) {
    EXPECT_EQ(ParseEntryMode("COINS_OR_INAPP"), ENTRYMODE::COINS_OR_INAPP);
    EXPECT_EQ(ParseEntryMode("FREE"), ENTRYMODE::FREE);
    EXPECT_FALSE(ParseEntryMode("coins").has_value()) << "by exact name";
    const struct {
        const char* word;
        GameStatusGroup group;
    } cases[] = {{"scheduled", GameStatusGroup::NotStarted}, {"postponed", GameStatusGroup::NotStarted},
                 {"timetbd", GameStatusGroup::NotStarted},   {"halftime", GameStatusGroup::Live},
                 {"inprogress", GameStatusGroup::Live},      {"closed", GameStatusGroup::Final},
                 {"cancelled", GameStatusGroup::Final},      {"abandoned", GameStatusGroup::Other}};
    for (const auto& c : cases) EXPECT_EQ(GroupOfGameStatus(c.word), c.group) << c.word;
}
