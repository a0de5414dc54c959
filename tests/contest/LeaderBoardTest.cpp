// The contest leaderboards on the registered panel prefab, with the board's
// window request scripted: the windows asked for, the own row first, a week
// change, late and failed replies; and the shared row's texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/root/GameManager.h"
#include "cards/LeaderBoardCell.h"
#include "contest/ContestManager.h"
#include "contest/ContestPrefabs.h"
#include "contest/LeaderBoards.h"
#include "contest/MultiContestCell.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/PlayerPrefs.h"
#include "support/Harness.h"

namespace {

// One recorded request with its reply callback. Keeping the callback lets a test answer late, with
// a failure, or a second time.
struct Asked {
    bool season;
    std::string id;
    int from, to;
    std::function<void(bool, const LeaderBoardData&)> done;
};

// The rows a backend holding maxRank players gives for a window, ranks inclusive.
LeaderBoardData Window(int from, int to, int maxRank, int ownRank = 0) {
    LeaderBoardData data;
    // The window is cut to the ranks that exist: 0 to 50 gives ranks 1 to 50, and 102 to 152 on a
    // board of 120 gives the 19 ranks from 102 to 120. A window wholly past the end gives no rows.
    for (int r = std::max(from, 1); r <= std::min(to, maxRank); ++r)
        data.other_users.push_back({"u" + std::to_string(r), "Player " + std::to_string(r), "", 100.0 - r, r});
    // The own user is part of each reply, also outside the window. A rank of 0 stands for a user
    // without a place.
    data.current_user = {"me", "Me", "", 42.5, ownRank};
    data.maxRank = maxRank;
    return data;
}

class LeaderBoards : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object::Create("GameManager")->AddComponent<GameManager>();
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
        // The weeks are set on the panel directly, without a games reply. currentRunningWeek is an
        // index, so 1 means w2.
        panel->allContests = {w1, w2};
        panel->currentRunningWeek = 1;
        panel->hasContest = true;
        tab = root->Find("Leaders")->GetComponent<WeekWiseLeaderBoard>();
        weekly = tab->weekly.Get();
        // Requests are recorded and not answered, so a board stays waiting until the test calls
        // the callback.
        weekly->fetch = [this](bool season, const std::string& id, int from, int to, auto done) {
            asked.push_back({season, id, from, to, std::move(done)});
        };
        // Turned on after fetch is replaced, so the first request is recorded too. The step then
        // covers the second the board waits before it asks.
        panel->allTabs[ContestManager::kLeaderboard]->SetIsOn(true);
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
        // Binding the last index is what asks for more. No list or cell is needed for that, so
        // both are null.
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

// With 120 players the windows give 50, 51 and 19 rows. The next one would start at 153, past 120,
// so the last scroll asks for nothing and noLeaders is set.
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

// The edge case of the stop rule: the first window ends at rank 50 and the next starts at 51,
// which is not past the highest rank, so it has to be asked for. After it the next start is 102,
// and the board stops.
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
    // With the own row in front, rank r stands at index r, so index 7 has to exist for the check
    // of rank 7.
    ASSERT_GE(weekly->usersData.size(), 8u);
    EXPECT_EQ(weekly->usersData[0].user_id, "me");
    EXPECT_EQ(weekly->usersData[0].rank, 7);
    EXPECT_EQ(weekly->usersData[7].rank, 7) << "and again at its place";
    EXPECT_TRUE(weekly->changeColor);
    auto row = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/LeaderBoardCell");
    auto* first = engine::Instantiate(row)->GetComponent<LeaderBoardCell>();
    weekly->WillShowCellAtIndex(nullptr, first, 0);
    EXPECT_EQ(first->LeaderName->color, LeaderBoardCell::colorSELECT);
    // The row's object is named after the user id; a tap on the row later reads the player from
    // it.
    EXPECT_EQ(first->GetObject()->Name(), "me");
    // The label named LeaderPoints shows the rank and the one named LeaderRank shows the points.
    // The checks on the cards view follow the same rule.
    EXPECT_EQ(first->LeaderPoints->text, "7");
    EXPECT_EQ(first->LeaderRank->text, "42.5");
    auto* other = engine::Instantiate(row)->GetComponent<LeaderBoardCell>();
    weekly->WillShowCellAtIndex(nullptr, other, 1);
    EXPECT_EQ(other->LeaderName->color, engine::Color(1, 1, 1, 1));
}

// An own rank of 0 adds no row in front, so index 0 is rank 1 and nothing is highlighted.
TEST_F(LeaderBoards, AnUnrankedUserIsNotPutFirst) {
    Answer(120, 0);
    EXPECT_EQ(weekly->usersData[0].rank, 1);
    EXPECT_FALSE(weekly->changeColor);
}

TEST_F(LeaderBoards, AnotherWeekStartsAfreshAndALateReplyOfTheOldWeekIsDropped) {
    Answer(120);
    ScrollToEnd();
    ASSERT_EQ(asked.size(), 2u);
    // Copied, because the requests of the new week are appended to the same vector.
    Asked late = asked.back();  // (51, 101) of week 2, not answered yet
    // Takes an index, so 0 chooses w1. The old rows go at once, while the new request follows a
    // second later.
    tab->createSchedule(0);
    EXPECT_TRUE(weekly->usersData.empty());
    h.Step(1.2);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back().id, "w1");
    EXPECT_EQ(std::make_pair(asked.back().from, asked.back().to), std::make_pair(0, 50));
    // The old reply arrives while the request for w1 is still open, so a board that took any reply
    // as the awaited one would fill up with ranks 51 to 101 of w2.
    late.done(true, Window(51, 101, 120));
    EXPECT_TRUE(weekly->usersData.empty()) << "week 2's window is no part of week 1";
    Answer(30);
    EXPECT_EQ(weekly->usersData.size(), 30u);
    // 30 players fit in the first window, and the next would start at 51, so the board is complete
    // after one reply.
    EXPECT_TRUE(weekly->noLeaders);
}

TEST_F(LeaderBoards, AFailedWindowLeavesTheBoardFreeToAskAgain) {
    // A failed reply has to clear _Fetching, or the next StartPreFetching could not ask. The
    // window does not move on either: the second request starts at 0 again.
    asked.back().done(false, LeaderBoardData{});
    EXPECT_FALSE(weekly->_Fetching);
    weekly->StartPreFetching();
    h.Step(1.2);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().from, 0);
}

// A player's cards, as the backend gives them for a window.
usersData Cards(const std::string& user, int rank, int count) {
    usersData data;
    // The points and the rank here belong to the player as a whole, while the cards below carry
    // their own points.
    data.user_points = {"p1", "", "w2", user, 97.5, rank, "Player " + std::to_string(rank), ""};
    for (int i = 0; i < count; ++i)
        data.cards_points.push_back({"c" + std::to_string(i), 12.5, "", "Card " + std::to_string(i), i == 0 ? "gk" : "fw", 3});
    data.maxRank = 120;
    return data;
}

TEST_F(LeaderBoards, ATappedRowOpensItsPlayersCardsAndTheNextOpeningShowsTheNextPlayer) {
    // Like Asked, with the player added, as a request for cards names both the contest and the
    // user.
    struct CardsAsked {
        bool season;
        std::string id, user;
        int from, to;
        std::function<void(bool, const usersData&)> done;
    };
    std::vector<CardsAsked> cards;
    auto* view = weekly->userView.Get();
    ASSERT_NE(view, nullptr);
    view->fetch = [&](bool season, const std::string& id, int from, int to, const std::string& user, auto done) {
        cards.push_back({season, id, user, from, to, std::move(done)});
    };
    // The own row at index 0 shifts the others, so index 3 is player u3 and index 5 is u5.
    Answer(120, 7);
    auto rowPrefab = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/LeaderBoardCell");
    auto* row = engine::Instantiate(rowPrefab)->GetComponent<LeaderBoardCell>();
    // Binds the row and then presses its button, as a scrolled list does when it uses one row for
    // several players.
    auto tapRow = [&](int index) {
        weekly->WillShowCellAtIndex(nullptr, row, index);
        row->GetObject()->GetComponentInChildren<engine::Button>()->onClick();
    };
    weekly->WillShowCellAtIndex(nullptr, row, 1);  // bound before, to another player
    tapRow(3);
    // One request, though the row has been bound twice: a click handler left from the first
    // binding would have asked for u1 as well.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].user, "u3") << "the row's name is its player";
    EXPECT_EQ(cards[0].id, "w2");
    EXPECT_FALSE(cards[0].season);
    EXPECT_EQ(std::make_pair(cards[0].from, cards[0].to), std::make_pair(0, 50));
    EXPECT_TRUE(view->GetObject()->ActiveSelf());
    EXPECT_FALSE(weekly->GetObject()->ActiveSelf()) << "the cards stand in place of the board";
    cards[0].done(true, Cards("u3", 3, 11));
    EXPECT_EQ(view->usersData.size(), 11u);
    EXPECT_EQ(view->sleceteduser->LeaderPoints->text, "3");
    EXPECT_EQ(view->sleceteduser->LeaderRank->text, "97.5");
    EXPECT_TRUE(view->sleceteduser->GetObject()->ActiveSelf());
    auto cardPrefab = h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Contest/UserCardCell");
    auto* cardRow = engine::Instantiate(cardPrefab)->GetComponent<UserCardCell>();
    view->WillShowCellAtIndex(nullptr, cardRow, 0);
    EXPECT_EQ(cardRow->PlayerRank->text, "12.5");
    EXPECT_EQ(cardRow->PlayerName->text, "Card 0");
    // The position arrives as "gk" and is shown in capitals.
    EXPECT_EQ(cardRow->PlayerPosition->text, "GK");

    // Back to the board, then another player: the first window again, and the
    // first player's late reply is no part of it.
    panel->ShowMainLeaderBoard();
    EXPECT_FALSE(view->GetObject()->ActiveSelf());
    EXPECT_TRUE(weekly->GetObject()->ActiveSelf());
    tapRow(5);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].user, "u5");
    EXPECT_EQ(cards[1].from, 0);
    // The first callback is called once more to play a late reply. The view now waits for u5 and
    // must stay empty until that player's own reply comes.
    cards[0].done(true, Cards("u3", 3, 11));
    EXPECT_TRUE(view->usersData.empty());
    cards[1].done(true, Cards("u5", 5, 4));
    EXPECT_EQ(view->usersData.size(), 4u);
    EXPECT_EQ(view->sleceteduser->LeaderPoints->text, "5");
}

// The table-view boards some screens host: windows of 50 after the first.
TEST(LeaderBoardTables, TheSeasonalTableGoesOnByItselfAndTheWeeklyOneWaitsForTheEndOfTheList) {
    test::Harness h;
    // The tables read their ids from the preferences: season_id for the seasonal one,
    // contest_id_leaderBoard for the weekly one. Both are set before a table exists.
    platform::PlayerPrefs::SetString("season_id", "s1");
    platform::PlayerPrefs::SetString("contest_id_leaderBoard", "w1");
    std::vector<Asked> asked;
    // Called between AddComponent and the first frame, since the first request is made in that
    // frame.
    auto script = [&](LeaderBoardTable* board) {
        board->fetch = [&asked](bool season, const std::string& id, int from, int to, auto done) {
            asked.push_back({season, id, from, to, std::move(done)});
        };
    };
    auto answer = [&](int maxRank) {
        // Copied before the call, because the seasonal table asks for its next window from inside
        // the reply. That appends to the vector and could move the element whose callback is
        // running.
        Asked a = asked.back();
        a.done(true, Window(a.from, a.to, maxRank, 9));
    };
    auto windows = [&] {
        std::vector<std::pair<int, int>> w;
        for (const Asked& a : asked) w.emplace_back(a.from, a.to);
        return w;
    };
    auto* season = engine::Object::Create("Seasonal")->AddComponent<LeaderBoardSeasonal>();
    script(season);
    h.Frame();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].season);
    EXPECT_EQ(asked[0].id, "s1");
    answer(120);
    answer(120);
    answer(120);
    // Later windows are 50 wide here, not 51 as on the panel's board. The next would start at 151,
    // past 120, so the table stops by itself.
    EXPECT_EQ(windows(), (std::vector<std::pair<int, int>>{{0, 50}, {51, 100}, {101, 150}}));
    // Each of the three replies carries the own user, but the row is added once: 1 + 120 = 121.
    EXPECT_EQ(season->usersData.size(), 121u) << "the own row first, then every rank";
    EXPECT_EQ(season->usersData[0].rank, 9);

    asked.clear();
    auto* week = engine::Object::Create("Weekly")->AddComponent<LeaderBoardControll>();
    script(week);
    h.Frame();
    answer(100);
    EXPECT_EQ(asked.size(), 1u) << "the weekly table waits for a scroll";
    // Binds the last row as a scroll to the end would. This table asks at once, so no step of the
    // clock is needed between a scroll and the answer.
    auto end = [&] { week->WillShowCellAtIndex(nullptr, nullptr, static_cast<int>(week->usersData.size()) - 1); };
    end();
    answer(100);
    end();
    answer(100);
    end();
    // With 100 players the third window, from 101, is still asked for and brings no rows. The last
    // scroll then asks for nothing more.
    EXPECT_EQ(windows(), (std::vector<std::pair<int, int>>{{0, 50}, {51, 100}, {101, 150}}));
    EXPECT_TRUE(week->noLeaders);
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
    // In this form the points label shows the win percentage. The nickname is shown in capitals.
    cell->SetDataForBPLeaderBoard(leader, false, true);
    EXPECT_EQ(cell->LeaderPoints->text, "64%");
    EXPECT_EQ(cell->LeaderName->text, "KEEPER");
    // The same cell is filled again, so a text left as it was can be seen: 64% is still there.
    leader.battle.w_p = -1;
    cell->SetDataForBPLeaderBoard(leader, false, true);
    EXPECT_EQ(cell->LeaderPoints->text, "64%") << "-1 leaves the text";
    // With the two flags the other way round, the same label shows the rank from the battle data.
    cell->SetDataForBPLeaderBoard(leader, true, false);
    EXPECT_EQ(cell->LeaderPoints->text, "3");
    // A whole number is written without decimals, and a fraction keeps its digits.
    EXPECT_EQ(LeaderBoardCell::PointsText(12.5), "12.5");
    EXPECT_EQ(LeaderBoardCell::PointsText(100), "100");
}

}  // namespace
