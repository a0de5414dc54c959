// The contest panel on its registered prefab, fed games replies: which week it
// shows, the countdown to the next week, the page and rows, the score flags and
// the kick-off chain that locks clubs 900 s before their games.

#include <gtest/gtest.h>

#include <vector>

#include "contest/ContestManager.h"
#include "contest/ContestPrefabs.h"
#include "contest/MultiContestCell.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "support/Harness.h"

namespace {

// Week starts and kick-offs are given as offsets from this stamp, and the tests pass the same
// value to OnGamesReply, so the time left to a start depends on the test data alone.
constexpr double kStamp = 1767000000000.0;  // the reply's time stamp, ms

// The offset is in seconds and the field in milliseconds: 3600 gives kStamp + 3,600,000. Left out,
// the week starts exactly at the stamp.
ContestSchedule Week(const std::string& id, const std::string& status, int64_t startSeconds = 0) {
    ContestSchedule w;
    w.contest_id = id;
    w.contest_name = "Week " + id;
    w.status = status;
    w.start_date_time = static_cast<int64_t>(kStamp) + startSeconds * 1000;
    return w;
}

// The kick-off is in seconds from the stamp and may be negative: -90000 is 25 hours before the
// reply. Leaving out hp and ap gives -1 for both, which the scheduled games here use.
MatchDetail Game(int id, int home, int away, const std::string& status, int64_t kickoffSeconds, int hp = -1, int ap = -1) {
    MatchDetail g;
    g.id = std::to_string(id);
    g.match_id = id;
    g.home_team_id = home;
    g.away_team_id = away;
    g.home_team_name = "Home " + std::to_string(home);
    g.away_team_name = "Away " + std::to_string(away);
    g.game_status = status;
    g.match_date = kStamp + static_cast<double>(kickoffSeconds) * 1000;
    g.home_team_points = hp;
    g.away_team_points = ap;
    return g;
}

// The harness is a member, so each test gets its own engine, and the prefabs are registered in it
// before the test body loads one.
class ContestPanel : public ::testing::Test {
protected:
    void SetUp() override { RegisterContestPrefabs(h.Engine().GetResources()); }
    ContestManager* Open() {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(MultiContestCell::kPanelPrefab);
        engine::Object* o = prefab ? engine::Instantiate(prefab) : nullptr;
        auto* panel = o ? o->GetComponent<ContestManager>() : nullptr;
        // This frame has to come before the cancel below, because a request timer started while
        // the frame runs could not be cancelled earlier.
        h.Frame();
        // The reply comes from the test, not from a request.
        if (panel) panel->CancelInvoke("getAllScheduledMatches");
        return panel;
    }
    // Opens a panel and feeds it a successful reply with one season. Tests that must set a
    // callback before the reply arrives call Open and OnGamesReply themselves.
    ContestManager* Shown(std::vector<ContestSchedule> weeks) {
        ContestManager* panel = Open();
        SeasonSchedule season;
        season.season_name = "Test Season";
        season.contest_schedules = std::move(weeks);
        panel->OnGamesReply(true, {}, {season}, kStamp);
        return panel;
    }
    // Gives the game rows of the page on show in child order. Children without a MatchDetailCell
    // are left out, and a panel with no page or no "Content" gives an empty list.
    std::vector<MatchDetailCell*> Rows(ContestManager* panel) {
        std::vector<MatchDetailCell*> rows;
        // The page on show may be held by either field, so previousSchedule is read when
        // currentSchedule is null.
        engine::Object* page = panel->currentSchedule ? panel->currentSchedule.Get() : panel->previousSchedule.Get();
        engine::Object* content = page ? page->Find("Content") : nullptr;
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (auto* row = content->GetChild(i)->GetComponent<MatchDetailCell>()) rows.push_back(row);
        return rows;
    }
    test::Harness h;
};

// The place of a scheduled week decides the countdown, not just its presence. In the first case it
// comes after the running week and nothing is counted down; in the third it comes before the
// running week, which is still the one shown, and the countdown runs.
TEST_F(ContestPanel, TheWeekShownIsTheRunningOneElseTheFirstScheduledElseTheLast) {
    const struct {
        std::vector<std::string> statuses;
        int shown;
        bool countdown;
    } cases[] = {
        {{"COMPLETED", "RUNNING", "SCHEDULED"}, 1, false},
        {{"COMPLETED", "SCHEDULED", "SCHEDULED"}, 1, true},
        {{"SCHEDULED", "RUNNING"}, 1, true},
        {{"COMPLETED", "COMPLETED", "COMPLETED"}, 2, false},
    };
    for (const auto& c : cases) {
        std::vector<ContestSchedule> weeks;
        // Ids count from 1 and starts are an hour apart: index 0 is "w1" at 3600 s, index 1 is
        // "w2" at 7200 s. That is why the id expected below is shown + 1.
        for (size_t i = 0; i < c.statuses.size(); ++i) weeks.push_back(Week("w" + std::to_string(i + 1), c.statuses[i], 3600 * (i + 1)));
        ContestManager* panel = Shown(weeks);
        // The first two statuses are enough to tell the cases apart in a failure message. A new
        // case needs at least two weeks, or the second index runs past the end.
        const std::string label = c.statuses[0] + "," + c.statuses[1];
        EXPECT_EQ(panel->currentTab, c.shown) << label;
        EXPECT_EQ(panel->IsInvoking("ScheduleTimeCountDown"), c.countdown) << label;
        EXPECT_EQ(platform::PlayerPrefs::GetString("contest_id"), "w" + std::to_string(c.shown + 1)) << label;
        EXPECT_EQ(platform::PlayerPrefs::GetString("contest_status"), c.statuses[static_cast<size_t>(c.shown)]) << label;
        EXPECT_EQ(panel->seasonNameText->text, "TEST SEASON");
        EXPECT_EQ(panel->allWeeks.size(), c.statuses.size());
        if (c.countdown) {
            // Read before the clock moves. 2.5 s holds at least two one-second ticks, so the
            // strict comparison does not hang on the exact moment of a tick.
            const int64_t first = panel->scheduleTime;
            EXPECT_GT(first, 0);
            h.Step(2.5);
            EXPECT_LT(panel->scheduleTime, first) << "counts down once a second";
        }
        // The next case opens its own panel, so this one is removed first, and its countdown
        // cannot run on beside the new one.
        engine::Destroy(panel->GetObject());
        h.Frame();
    }
}

// Three finished games with the scores 2:2, 1:3 and 3:1 cover a draw and a win for either side.
// The row order follows the order of the games in the reply.
TEST_F(ContestPanel, RowsShowTheirGamesAndTheFlagsOfFinishedOnes) {
    ContestSchedule done = Week("w1", "COMPLETED");
    done.games = {Game(1, 101, 102, "complete", -90000, 2, 2), Game(2, 103, 104, "complete", -80000, 1, 3),
                  Game(3, 105, 106, "complete", -70000, 3, 1)};
    ContestManager* panel = Shown({done});
    std::vector<MatchDetailCell*> rows = Rows(panel);
    // Has to stop the test on failure, as the rows are indexed from here on.
    ASSERT_EQ(rows.size(), 3u);
    const MatchDetailCell* draw = rows[0];
    EXPECT_EQ(draw->GetObject()->Name(), "1");
    EXPECT_TRUE(draw->scoreObject->ActiveSelf());
    EXPECT_FALSE(draw->toStart->ActiveSelf());
    // The label named home_team_id holds the home side's points: 2, not the club id 101.
    EXPECT_EQ(draw->home_team_id->text, "2");
    EXPECT_EQ(draw->leftWin_image->color, draw->colorwin);
    EXPECT_EQ(draw->rightWin_image->color, draw->colorwin);
    EXPECT_EQ(rows[1]->leftWin_image->color, rows[1]->colorwin);
    EXPECT_EQ(rows[1]->rightWin_image->color, rows[1]->colorlose);
    // The 3:1 game has neither image set to colorwin. Both keep one common colour, so the left
    // one's is read as the reference for the right one.
    const engine::Color untouched = rows[2]->leftWin_image->color;
    EXPECT_NE(untouched, rows[2]->colorwin);
    EXPECT_EQ(rows[2]->rightWin_image->color, untouched);
    EXPECT_EQ(draw->title_image->color, MatchDetailCell::kCompleted);
    // Only the form of the text is checked, three blanks in a row and an AM or PM ending. No exact
    // day or hour is pinned.
    EXPECT_NE(draw->match_date->text.find("   "), std::string::npos);
    EXPECT_TRUE(draw->match_date->text.ends_with("AM") || draw->match_date->text.ends_with("PM")) << draw->match_date->text;
}

// A kick-off 1000 s after the reply's stamp locks its clubs on the 100th step;
// the running week's played and playing clubs lock at once, earlier weeks' not.
TEST_F(ContestPanel, KickOffsLockTheirClubsAndOnlyTheRunningWeeksClubsStartLocked) {
    ContestSchedule played = Week("w1", "COMPLETED");
    played.games = {Game(1, 201, 202, "complete", -900000, 1, 0)};
    ContestSchedule running = Week("w2", "RUNNING");
    // The games are out of order on purpose for the checks below: game 5 (4000 s) stands before
    // game 4 (1000 s), so taking the first scheduled game of the list would pick the wrong one.
    running.games = {Game(5, 305, 306, "scheduled", 4000), Game(2, 301, 302, "complete", -20000, 0, 0),
                     Game(3, 303, 304, "inprogress", -1200, 1, 0), Game(4, 307, 308, "scheduled", 1000)};
    // Open is used instead of Shown because lockCards has to be in place before the reply is
    // handled.
    ContestManager* panel = Open();
    int locks = 0;
    // Counts the calls that switch the lock on and ignores those that switch it off.
    panel->lockCards = [&](bool on) { locks += on ? 1 : 0; };
    SeasonSchedule season;
    season.contest_schedules = {played, running};
    panel->OnGamesReply(true, {}, {season}, kStamp);
    // Home then away of game 2, then of game 3, in the order of the reply. Clubs 201 and 202 of
    // the completed week are absent, and so are the clubs of the two scheduled games.
    EXPECT_EQ(panel->teamIds, (std::vector<int32_t>{301, 302, 303, 304})) << "the running week only";
    ASSERT_TRUE(panel->Current_contestData.has_value());
    EXPECT_EQ(panel->Current_Currentmatch.match_id, 4) << "the earliest kick-off first";
    // Game 4 locks 1000 - 900 = 100 steps after the reply. The checks at 98.5 s and 99.5 s stand
    // on either side of that step, half a second away from a tick.
    h.Step(98.5);
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(panel->teamIds.size(), 4u);
    h.Step(1.0);
    EXPECT_EQ(locks, 1) << "locked on the 100th step";
    // The clubs of the game about to start are appended to the list, the away club 308 before the
    // home club 307.
    EXPECT_EQ(panel->teamIds, (std::vector<int32_t>{301, 302, 303, 304, 308, 307}));
    EXPECT_EQ(panel->Current_Currentmatch.match_id, 5) << "the next kick-off is counted down";
}

}  // namespace

namespace {

// The My team tab's search field filters the team builder's cards of the chosen
// position by full name, ignoring case and leading blanks.
TEST_F(ContestPanel, ThePlayerSearchShowsTheCardsWhoseNameHoldsTheText) {
    ContestManager* panel = Open();
    // Builds a card from the three name fields that the full name is made of.
    auto card = [](std::string first, std::string last, std::string nm) {
        Card c;
        c.player_first_name = std::move(first);
        c.player_last_name = std::move(last);
        c.nm = std::move(nm);
        return c;
    };
    // The second card has no first or last name, so its full name comes from nm. The other two
    // show "Aron Bell" and "Eli Messer" although their nm is the short form.
    const std::vector<Card> cards{card("Aron", "Bell", "A. Bell"), card("", "", "Cole Dane"), card("Eli", "Messer", "E. Messer")};
    std::vector<std::string> shown;
    // The list is cleared on each call, so it holds the result of the last search. The "zz" case
    // therefore needs a call with an empty list, or "Cole Dane" from the case before would remain.
    panel->showCards = [&](const std::vector<Card>& found) {
        shown.clear();
        for (const Card& c : found) shown.push_back(c.Card_Full_Name());
    };
    // The text goes in through the input field itself, so the link from the field to the panel's
    // filter is tested too.
    auto* field = panel->tabObjects[ContestManager::kMyTeam]->Find("Search")->GetComponent<engine::InputField>();
    field->SetText("bell");
    EXPECT_TRUE(shown.empty()) << "no list of the position yet, nothing shown";
    // The panel gets a pointer to the test's own list, not a copy, so the list has to outlive the
    // searches.
    panel->selectedPosCards = [&] { return &cards; };
    // "  me" loses its blanks and finds "Messer" in the middle of a full name, and blanks alone
    // become an empty text that matches every card. The cards keep their own order in each result.
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"  me", {"Eli Messer"}},
        {"BELL", {"Aron Bell"}},
        {"e", {"Aron Bell", "Cole Dane", "Eli Messer"}},
        {"dane", {"Cole Dane"}},
        {"zz", {}},
        {"   ", {"Aron Bell", "Cole Dane", "Eli Messer"}},
    };
    for (const auto& c : cases) {
        field->SetText(c.text);
        EXPECT_EQ(shown, c.names) << "'" << c.text << "'";
    }
}

}  // namespace
