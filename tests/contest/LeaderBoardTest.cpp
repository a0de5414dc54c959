// The contest leaderboards on the registered panel prefab, with the board's
// window request scripted: the windows asked for, the own row first, a week
// change, late and failed replies; and the shared row's texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/LeaderBoardCell.h"
#include "contest/ContestManager.h"
#include "contest/ContestPrefabs.h"
#include "contest/LeaderBoards.h"
#include "contest/MultiContestCell.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/PlayerPrefs.h"
#include "support/Harness.h"

namespace {

struct Asked {
    bool season;
    std::string id;
    int from, to;
    std::function<void(bool, const LeaderBoardData&)> done;
};

// The rows a backend holding maxRank players gives for a window, ranks inclusive.
LeaderBoardData Window(int from, int to, int maxRank, int ownRank = 0) {
    LeaderBoardData data;
    for (int r = std::max(from, 1); r <= std::min(to, maxRank); ++r)
        data.other_users.push_back({"u" + std::to_string(r), "Player " + std::to_string(r), "", 100.0 - r, r});
    data.current_user = {"me", "Me", "", 42.5, ownRank};
    data.maxRank = maxRank;
    return data;
}

class LeaderBoards : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContestPrefabs(h.Engine().GetResources());
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(MultiContestCell::kPanelPrefab);
        root = engine::Instantiate(prefab);
        panel = root->GetComponent<ContestManager>();
        h.Frame();
        panel->CancelInvoke("getAllScheduledMatches");
        ContestSchedule w1, w2;
        w1.contest_id = "w1";
        w1.status = "COMPLETED";
        w2.contest_id = "w2";
        w2.status = "RUNNING";
        panel->allContests = {w1, w2};
        panel->currentRunningWeek = 1;
        panel->hasContest = true;
        tab = root->Find("Leaders")->GetComponent<WeekWiseLeaderBoard>();
        weekly = tab->weekly.Get();
        weekly->fetch = [this](bool season, const std::string& id, int from, int to, auto done) {
            asked.push_back({season, id, from, to, std::move(done)});
        };
        panel->allTabs[1]->SetIsOn(true);
        h.Step(1.2);
    }
    // Answers the last window asked for from a board of maxRank players.
    void Answer(int maxRank, int ownRank = 0) {
        ASSERT_FALSE(asked.empty());
        Asked a = asked.back();
        a.done(true, Window(a.from, a.to, maxRank, ownRank));
    }
    // What the list does when it binds the last row: the next window, when there is one.
    void ScrollToEnd() {
        weekly->WillShowCellAtIndex(nullptr, nullptr, static_cast<int>(weekly->usersData.size()) - 1);
        h.Step(1.2);
    }
    std::vector<std::pair<int, int>> Windows() const {
        std::vector<std::pair<int, int>> w;
        for (const Asked& a : asked) w.emplace_back(a.from, a.to);
        return w;
    }
    test::Harness h;
    engine::Object* root = nullptr;
    ContestManager* panel = nullptr;
    WeekWiseLeaderBoard* tab = nullptr;
    LeaderBoardWeekly* weekly = nullptr;
    std::vector<Asked> asked;
};

TEST_F(LeaderBoards, WindowsAdvanceBy51UntilTheNextWouldStartPastTheHighestRank) {
    ASSERT_EQ(asked.size(), 1u) << "the running week's board loads when the tab opens";
    EXPECT_EQ(asked[0].id, "w2");
    EXPECT_FALSE(asked[0].season);
    EXPECT_EQ(platform::PlayerPrefs::GetString("contest_id_leaderBoard"), "w2");
    Answer(120);
    ScrollToEnd();
    Answer(120);
    ScrollToEnd();
    Answer(120);
    ScrollToEnd();
    EXPECT_EQ(Windows(), (std::vector<std::pair<int, int>>{{0, 50}, {51, 101}, {102, 152}}));
    EXPECT_TRUE(weekly->noLeaders);
    EXPECT_EQ(weekly->usersData.size(), 120u);
}

TEST_F(LeaderBoards, ABoardOf51PlayersFetchesRank51) {
    Answer(51);
    ScrollToEnd();
    ASSERT_EQ(Windows(), (std::vector<std::pair<int, int>>{{0, 50}, {51, 101}}));
    Answer(51);
    EXPECT_EQ(weekly->usersData.back().rank, 51);
    ScrollToEnd();
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(LeaderBoards, TheOwnRowComesFirstHighlightedAndStaysInPlace) {
    Answer(120, 7);
    ASSERT_GE(weekly->usersData.size(), 8u);
    EXPECT_EQ(weekly->usersData[0].user_id, "me");
    EXPECT_EQ(weekly->usersData[0].rank, 7);
    EXPECT_EQ(weekly->usersData[7].rank, 7) << "and again at its place";
    EXPECT_TRUE(weekly->changeColor);
    auto row = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/LeaderBoardCell");
    auto* first = engine::Instantiate(row)->GetComponent<LeaderBoardCell>();
    weekly->WillShowCellAtIndex(nullptr, first, 0);
    EXPECT_EQ(first->LeaderName->color, LeaderBoardCell::colorSELECT);
    EXPECT_EQ(first->GetObject()->Name(), "me");
    EXPECT_EQ(first->LeaderPoints->text, "7");
    EXPECT_EQ(first->LeaderRank->text, "42.5");
    auto* other = engine::Instantiate(row)->GetComponent<LeaderBoardCell>();
    weekly->WillShowCellAtIndex(nullptr, other, 1);
    EXPECT_EQ(other->LeaderName->color, engine::Color(1, 1, 1, 1));
}

TEST_F(LeaderBoards, AnUnrankedUserIsNotPutFirst) {
    Answer(120, 0);
    EXPECT_EQ(weekly->usersData[0].rank, 1);
    EXPECT_FALSE(weekly->changeColor);
}

TEST_F(LeaderBoards, AnotherWeekStartsAfreshAndALateReplyOfTheOldWeekIsDropped) {
    Answer(120);
    ScrollToEnd();
    ASSERT_EQ(asked.size(), 2u);
    Asked late = asked.back();  // (51, 101) of week 2, not answered yet
    tab->createSchedule(0);
    EXPECT_TRUE(weekly->usersData.empty());
    h.Step(1.2);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back().id, "w1");
    EXPECT_EQ(std::make_pair(asked.back().from, asked.back().to), std::make_pair(0, 50));
    late.done(true, Window(51, 101, 120));
    EXPECT_TRUE(weekly->usersData.empty()) << "week 2's window is no part of week 1";
    Answer(30);
    EXPECT_EQ(weekly->usersData.size(), 30u);
    EXPECT_TRUE(weekly->noLeaders);
}

TEST_F(LeaderBoards, AFailedWindowLeavesTheBoardFreeToAskAgain) {
    asked.back().done(false, LeaderBoardData{});
    EXPECT_FALSE(weekly->_Fetching);
    weekly->StartPreFetching();
    h.Step(1.2);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().from, 0);
}

TEST(LeaderBoardRow, PackBattleRowsShowTheWinPercentage) {
    test::Harness h;
    RegisterContestPrefabs(h.Engine().GetResources());
    auto row = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/LeaderBoardCell");
    auto* cell = engine::Instantiate(row)->GetComponent<LeaderBoardCell>();
    BPLeader leader;
    leader.user_id = "u9";
    leader.nick_name = "Keeper";
    leader.battle.w_p = 64;
    leader.battle.rnk = 3;
    cell->SetDataForBPLeaderBoard(leader, false, true);
    EXPECT_EQ(cell->LeaderPoints->text, "64%");
    EXPECT_EQ(cell->LeaderName->text, "KEEPER");
    leader.battle.w_p = -1;
    cell->SetDataForBPLeaderBoard(leader, false, true);
    EXPECT_EQ(cell->LeaderPoints->text, "64%") << "-1 leaves the text";
    cell->SetDataForBPLeaderBoard(leader, true, false);
    EXPECT_EQ(cell->LeaderPoints->text, "3");
    EXPECT_EQ(LeaderBoardCell::PointsText(12.5), "12.5");
    EXPECT_EQ(LeaderBoardCell::PointsText(100), "100");
}

}  // namespace
