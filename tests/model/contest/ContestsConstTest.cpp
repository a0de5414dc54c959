/*
 * Checks the contest helpers that turn millisecond times into seconds, entry-mode and game-status
 * words into enum values, and a kick-off time into display text. The tests run tables of inputs
 * through free functions and stream the failing input into the message. They share no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include "model/contest/ContestDates.h"
#include "model/contest/ContestsConst.h"

// Contest times are milliseconds, rounded to whole seconds with ties to the even second.
TEST(ContestTime, MillisecondsRoundToWholeSecondsTiesToEven) {
    // 1500 and 2500 both give 2, because a tie goes to the even neighbour; rounding half up would
    // give 3 for 2500 and -1 for -1500. 1499 and 1501 sit just beside a tie and go to the nearer
    // second.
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

// The kick-off: the culture's long date, three spaces, the 12-hour time and the invariant AM/PM.
TEST(ContestTime, KickOffTextInEachLanguage) {
    // 20:33 must read 08:33 PM in every row, so only the date part follows the language. The
    // unknown name "None" falls back to the English text.
    const DateTime evening{2026, 12, 29, 20, 33, 0, 0};
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"English", "Tuesday, December 29, 2026   08:33 PM"},
        {"German", "Dienstag, 29. Dezember 2026   08:33 PM"},
        {"Italian", "martedì 29 dicembre 2026   08:33 PM"},
        {"French", "mardi 29 décembre 2026   08:33 PM"},
        {"Russian", "29 декабря 2026 г.   08:33 PM"},
        {"Spanish", "martes, 29 de diciembre de 2026   08:33 PM"},
        {"Chinese", "2026年12月29日   08:33 PM"},
        {"Portuguese", "terça-feira, 29 de dezembro de 2026   08:33 PM"},
        {"None", "Tuesday, December 29, 2026   08:33 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(KickOffText(evening, c.language), c.text) << c.language;
    // Hour 0 has to show as 12 AM and hour 12 as 12 PM; a bare hour modulo 12 would print 00 for
    // both.
    EXPECT_EQ(KickOffText(DateTime{2027, 1, 1, 0, 5, 0, 0}, "English"), "Friday, January 1, 2027   12:05 AM");
    EXPECT_EQ(KickOffText(DateTime{2027, 1, 1, 12, 0, 0, 0}, "English"), "Friday, January 1, 2027   12:00 PM");
}
