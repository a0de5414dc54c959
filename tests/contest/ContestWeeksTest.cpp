// The week strips of the contest panel on its registered prefab, dragged with
// the UI driver: the label at the centre marker, the snap 0.5 s after a drag,
// the week it shows, a drag cancelling a pending snap, one-week seasons; the
// leaderboard's strip choosing the board's week.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/root/GameManager.h"
#include "app/screens/ShellLayout.h"
#include "contest/ContestManager.h"
#include "contest/ContestPrefabs.h"
#include "contest/ContestWeeks.h"
#include "contest/LeaderBoards.h"
#include "contest/MultiContestCell.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/PlayerPrefs.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

namespace {

// Week n starts n days after this stamp, so with numbers from 1 no week of these tests has started
// by its date when the reply comes.
constexpr double kStamp = 1767000000000.0;
// Drags are given as multiples of this width, so one kCell moves the schedule strip by one week.
// The leaderboard's labels are wider and take a drag of 440.
constexpr float kCell = 360;  // a week label's width

// n counts from 1 while the panel's currentTab counts from 0: week 3, "w3", is tab 2.
ContestSchedule Week(int n, const std::string& status) {
    ContestSchedule w;
    w.contest_id = "w" + std::to_string(n);
    w.contest_name = "Week " + std::to_string(n);
    w.status = status;
    w.start_date_time = static_cast<int64_t>(kStamp) + 86400000LL * n;
    return w;
}

class WeekStrips : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set before the canvas and the panel are built, so that they are laid out for
        // the shell's screen. It is a static setting that outlives the test, and TearDown
        // therefore sets it again.
        engine::Screen::SetSize(static_cast<int>(ShellLayout::kScreenWidth), static_cast<int>(ShellLayout::kScreenHeight));
        // The strips report the label at the centre marker through GameManager, so it has to exist
        // before a panel is shown.
        root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
        canvas = ShellLayout::RootCanvas("Canvas", 0);
        RegisterContestPrefabs(h.Engine().GetResources());
    }
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }
    // The panel with these weeks, its strip settled on the week on show.
    void Show(std::vector<std::string> statuses) {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(MultiContestCell::kPanelPrefab);
        panelObject = engine::Instantiate(prefab, canvas);
        panel = panelObject->GetComponent<ContestManager>();
        h.Frame();
        // Drops the panel's own request, so the scripted reply below is the one that fills the
        // weeks.
        panel->CancelInvoke("getAllScheduledMatches");
        SeasonSchedule season;
        season.season_name = "Strip Season";
        for (size_t i = 0; i < statuses.size(); ++i) season.contest_schedules.push_back(Week(static_cast<int>(i) + 1, statuses[i]));
        panel->OnGamesReply(true, {}, {season}, kStamp);
        Settle();
    }
    // Waits for a snap to begin and end. A failed ASSERT leaves only this function, and Show in
    // the same way, so the tests wrap both in ASSERT_NO_FATAL_FAILURE to stop there.
    void Settle() {
        // Goes past the 0.5 s snap delay first. Without it the tween count could be zero because
        // the snap has not begun yet, and the wait would end at once.
        h.Step(1.2);
        ASSERT_TRUE(h.RunUntil([] { return engine::Tweens::ActiveCount() == 0; }, 5));
        h.Step(0.1);
    }
    // The name of the label at the centre marker, which is the week's number as text, or an empty
    // string when the marker has none.
    std::string Centred() const { return root->currentWeek ? root->currentWeek->Name() : ""; }
    engine::Vector2 StripCentre() const { return driver.Center(test::PathOf(panel->ScheduleWeekManagerObject.Get())); }
    // The label's centre x less the strip's centre x, in the strip's space.
    float OffCentre(const std::string& week) const {
        // Both centres are turned into the strip's own space before they are subtracted, so the
        // result is in the strip's units whatever the canvas scale. A positive value means the
        // label is to the right of the centre.
        engine::Object* strip = panel->ScheduleWeekManagerObject.Get();
        engine::Object* content = strip->GetComponent<engine::ScrollRect>()->content->GetObject();
        engine::Object* cell = content->Find(week);
        auto* rect = engine::RectTransform::Of(strip);
        return rect->InverseTransformPoint(ScrollEnsureVisible::GetWidgetWorldPoint(engine::RectTransform::Of(cell))).x -
               rect->InverseTransformPoint(ScrollEnsureVisible::GetWidgetWorldPoint(rect)).x;
    }
    test::Harness h;
    // Built from h, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    test::UiDriver driver{h};
    GameManager* root = nullptr;
    engine::Object* canvas = nullptr;
    engine::Object* panelObject = nullptr;
    ContestManager* panel = nullptr;
};

TEST_F(WeekStrips, TheStripCentresTheWeekOnShowAndADragShowsTheWeekReleasedAtTheCentre) {
    ASSERT_NO_FATAL_FAILURE(Show({"COMPLETED", "COMPLETED", "RUNNING", "SCHEDULED"}));
    engine::Object* content = panel->ScheduleWeekManagerObject->GetComponent<engine::ScrollRect>()->content->GetObject();
    // With the leading element at index 0, child n is week n, and the indexes below can be read as
    // week numbers.
    ASSERT_EQ(content->ChildCount(), 5u) << "a leading element and four weeks";
    EXPECT_EQ(content->GetChild(1)->Name(), "1");
    EXPECT_EQ(content->GetChild(1)->GetComponent<WeekSelectionCell>()->yearText->text, "Week 1");
    EXPECT_EQ(Centred(), "3") << "the running week reaches the centre marker";
    EXPECT_NEAR(OffCentre("3"), 0, 1);
    // The label at the centre has the large text size, while one away from it is dimmed to an
    // alpha of 0.6.
    EXPECT_EQ(content->GetChild(3)->GetComponent<WeekSelectionCell>()->yearText->resizeTextMaxSize, 70);
    EXPECT_EQ(content->GetChild(1)->GetComponent<WeekSelectionCell>()->yearText->color.a, 0.6f);

    // One label to the left: week 4 under the marker, shown once the strip has stopped.
    driver.DragAt(StripCentre(), {-kCell, 0}, 0.4);
    // Long enough for the drag to have ended, but short of the 0.5 s delay, so the panel must
    // still be on week 3, tab 2.
    h.Step(0.3);
    EXPECT_EQ(panel->currentTab, 2) << "no snap before 0.5 s";
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Centred(), "4");
    EXPECT_EQ(panel->currentTab, 3);
    EXPECT_EQ(platform::PlayerPrefs::GetString("contest_id"), "w4");
    EXPECT_NEAR(OffCentre("4"), 0, 1);
    // With a rate of zero the strip does not coast after a release, so the label under the marker
    // stays there until the snap.
    EXPECT_EQ(panel->ScheduleWeekManagerObject->GetComponent<engine::ScrollRect>()->decelerationRate, 0);
}

// From week 3 each drag to the right goes one week back: the first brings week 2 to the centre,
// the second week 1. Week 2 must never be shown, as its snap is cancelled when the second drag
// begins.
TEST_F(WeekStrips, ANewDragWithinHalfASecondCancelsThePendingSnap) {
    ASSERT_NO_FATAL_FAILURE(Show({"COMPLETED", "COMPLETED", "RUNNING", "SCHEDULED"}));
    auto* snap = panel->ScheduleWeekManagerObject->GetComponent<ScrollEnsureVisible>();
    driver.DragAt(StripCentre(), {kCell, 0}, 0.4);  // week 2 at the centre
    // Makes sure that a snap is pending, or the check after the second drag would prove nothing.
    ASSERT_TRUE(snap->IsInvoking("getScheduleOnStop"));
    h.Step(0.2);
    // The last argument keeps the finger down, so no release can start a new timer before Lift.
    driver.DragAt(StripCentre(), {kCell, 0}, 0.4, false);  // week 1, still held
    EXPECT_FALSE(snap->IsInvoking("getScheduleOnStop"));
    // With the 0.2 s above, this is well past the half second after the first release, so a snap
    // left pending would have fired by now.
    h.Step(0.6);
    EXPECT_EQ(panel->currentTab, 2) << "the first release did not snap";
    driver.Lift();
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Centred(), "1");
    EXPECT_EQ(panel->currentTab, 0);
}

TEST_F(WeekStrips, AOneWeekSeasonKeepsItsWeekAndSnapsBackWithoutANewPage) {
    ASSERT_NO_FATAL_FAILURE(Show({"RUNNING"}));
    ASSERT_EQ(Centred(), "1");
    // Kept to compare the object itself: a page built again for the same week would be another
    // object, even with the same contents.
    engine::Object* page = panel->previousSchedule.Get();
    // 0.6 of a label is 216, more than the half width of 180, so the only label is pulled clear of
    // the centre while it is held.
    driver.DragAt(StripCentre(), {-kCell * 0.6f, 0}, 0.3, false);
    EXPECT_EQ(Centred(), "1") << "a strip of one week never clears it";
    driver.Lift();
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_NEAR(OffCentre("1"), 0, 1);
    EXPECT_EQ(panel->currentTab, 0);
    EXPECT_EQ(panel->previousSchedule.Get(), page) << "the week on show stays";
}

TEST_F(WeekStrips, ACellWhoseNameIsNoNumberMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(Show({"COMPLETED", "RUNNING"}));
    // "2a" begins with a digit, so the whole name has to be a number and not just its start. The
    // empty name is no number either.
    for (const char* name : {"x", "2a", ""}) {
        engine::Object* odd = engine::Object::Create(name);
        panel->moveToCenter(odd);
        EXPECT_EQ(panel->currentTab, 1) << name;
    }
    int n = 0;
    engine::Object* two = engine::Object::Create("2");
    // A valid name returns true and gives the number through the second argument.
    EXPECT_TRUE(StripCellNumber(two, n));
    EXPECT_EQ(n, 2);
}

TEST_F(WeekStrips, TheLeaderboardStripChoosesTheBoardsWeek) {
    ASSERT_NO_FATAL_FAILURE(Show({"COMPLETED", "COMPLETED", "RUNNING", "SCHEDULED"}));
    auto* tab = panel->tabObjects[ContestManager::kLeaderboard]->GetComponent<WeekWiseLeaderBoard>();
    std::vector<std::string> asked;
    // Has to be in place before the tab is switched on, as that starts the first request. Each
    // request is noted as id and first rank, "w3@0", and is never answered.
    tab->weekly->fetch = [&](bool, const std::string& id, int from, int, auto) { asked.push_back(id + "@" + std::to_string(from)); };
    panel->allTabs[ContestManager::kLeaderboard]->SetIsOn(true);
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The leaderboard has a strip and a centre marker of its own, apart from those of the
    // schedule. This is what lets the last check find the schedule still on week 3.
    engine::Object* strip = tab->LeaderBoardHeader.Get();
    engine::Object* content = strip->GetComponent<engine::ScrollRect>()->content->GetObject();
    ASSERT_EQ(content->ChildCount(), 5u);
    ASSERT_NE(content->GetChild(3)->GetComponent<LeaderBoardWeekSelection>(), nullptr) << "the board's own labels";
    ASSERT_TRUE(root->leaderBoardCurrentWeek);
    EXPECT_EQ(root->leaderBoardCurrentWeek->Name(), "3");
    EXPECT_EQ(asked, (std::vector<std::string>{"w3@0"}));
    // A drag to the right goes back in time, from week 3 to week 2.
    driver.DragAt(driver.Center(test::PathOf(strip)), {440, 0}, 0.4);  // one board label
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(root->leaderBoardCurrentWeek->Name(), "2");
    EXPECT_EQ(tab->currentTab, 1);
    h.Step(1.2);  // the board asks a second after the week is chosen
    EXPECT_EQ(asked, (std::vector<std::string>{"w3@0", "w2@0"}));
    // Child 2 is week 2, since this strip has a leading element as well.
    EXPECT_TRUE(content->GetChild(2)->Find("UnderLine")->ActiveSelf());
    EXPECT_EQ(panel->currentTab, 2) << "the schedule keeps its week";
}

}  // namespace
