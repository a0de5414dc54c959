// A contest team's body as the save sends it, the slots of a saved team, and the
// countdown text to a week's start.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/contest/TeamBody.h"
#include "platform/json/Json.h"

namespace {

// Builds a card with fixed ids, position and team, so a test varies just the name parts and the
// date.
Card Placed(std::string first, std::string last, int64_t addedOn) {
    Card c;
    c.c_id = "c1";
    c.cmId = "m1";
    c.plyrPos = "midfielder";
    c.tmId = 7;
    c.player_first_name = std::move(first);
    c.player_last_name = std::move(last);
    c.added_on = addedOn;
    return c;
}

TEST(TeamBody, ACardIsSentWithItsNamesRunTogetherAndItsDateAsText) {
    const platform::Json named = TeamCardObject(Placed("A", "B", 1700));
    EXPECT_EQ(named["player_name"], "AB");
    ASSERT_TRUE(named["added_on"].is_string()) << "the date goes as text";
    EXPECT_EQ(named["added_on"], "1700");
    EXPECT_TRUE(named["tmId"].is_number());
    // The object keeps its keys in the order they were added: c_id comes first and added_on last,
    // where alphabetical order would put added_on in front of c_id.
    EXPECT_EQ(named.begin().key(), "c_id");
    // With both name parts empty the player_name key is left out instead of being sent as "",
    // while a date of 0 is still sent.
    const platform::Json unnamed = TeamCardObject(Placed("", "", 0));
    EXPECT_FALSE(unnamed.contains("player_name"));
    EXPECT_EQ(std::prev(unnamed.end()).key(), "added_on");
}

TEST(TeamBody, EachKeyIsHeldOnceAndARemovedSlotLeavesTheBody) {
    ContestTeamBody body;
    body.addTeamPlayerPosition(Placed("A", "B", 1), "mf1");
    body.addTeamPlayerPosition(Placed("C", "D", 2), "mf1");
    body.addTeamPlayerPosition(Placed("E", "F", 3), "flex2");
    // Repeats the setters as two saves of one body would, so a setter that appended instead of
    // replacing would show up in the counts below.
    for (int save = 0; save < 2; ++save) {
        body.SetUser("Nick", "pic.png");
        body.SetVip(true);
        body.SetWeek("w3", "s1");
    }
    const std::string text = platform::DumpJson(body.Json());
    // Searches the dumped text, because a lookup in the object returns one value and would not
    // reveal a key written twice.
    for (const char* key : {"\"user_nick_name\"", "\"user_image_url\"", "\"vip\"", "\"contest_id\"", "\"season_id\"", "\"mf1\""}) {
        size_t count = 0;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << key;
    }
    EXPECT_EQ(body.Json()["mf1"]["player_name"], "CD") << "the later card replaces the earlier";
    EXPECT_TRUE(body.Json()["vip"].is_boolean());
    // Just mf1 and flex2 count as slots; the user, VIP and week keys do not.
    EXPECT_EQ(body.SlotCount(), 2u);
    body.removeCardFromPos("flex2");
    // Removing a slot that is already gone changes nothing, so the count stays at 1.
    body.removeCardFromPos("flex2");
    EXPECT_EQ(body.SlotCount(), 1u);
    EXPECT_FALSE(body.Has("flex2"));
}

TEST(TeamBody, TheSlotsComeInSavingOrderAndASlotWithoutPositionIsEmpty) {
    std::string order;
    for (const TeamSlot& slot : kTeamSlots) order += std::string(slot.name) + " ";
    EXPECT_EQ(order, "gk df1 df2 df3 mf1 mf2 flex1 flex2 flex3 fw1 fw2 ");
    ContestTeam team;
    for (const TeamSlot& slot : kTeamSlots) CardOfSlot(team, slot.name)->plyrPos = slot.position;
    // Empties one position out of eleven, so ten slots reach the body and flex2 is skipped.
    team.flex2.plyrPos.clear();
    ContestTeamBody body;
    for (const TeamSlot& slot : kTeamSlots)
        if (const Card* card = CardOfSlot(std::as_const(team), slot.name); card && !card->plyrPos.empty()) body.addTeamPlayerPosition(*card, slot.name);
    EXPECT_EQ(body.SlotCount(), 10u);
    EXPECT_FALSE(body.Has("flex2"));
    // An unknown slot name gives null, so a caller must test the pointer before using it.
    EXPECT_EQ(CardOfSlot(team, "sub1"), nullptr);
}

TEST(TeamBody, TheCountdownShowsWholeHoursAtTheFront) {
    // Hours are padded to two digits but never carried into days: 125 * 3600 + 61 seconds is 125
    // hours, 1 minute and 1 second.
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {3604, "01h:00m:04s"}, {3603, "01h:00m:03s"}, {30 * 3600, "30h:00m:00s"}, {125 * 3600 + 61, "125h:01m:01s"}, {0, "00h:00m:00s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TeamCountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
