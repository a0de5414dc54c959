// The battle leaderboards on the battle screen's middle tab, against the local
// backend with its seed: pages of 50 asked for as the user scrolls, the own
// row first, no page asked twice, and a user with no battles at 0%.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/util/SpinnerHold.h"
#include "battle/PackwarLeaderBoard.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "cards/LeaderBoardCell.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"
#include "tools/backend/BackendState.h"
#include "ui/TableView.h"

namespace {

class BattleLeaderBoard : public test::DemoJourney {
protected:
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    bool LandingReady() {
        PackwarUserbattleView* landing = Screen() ? Screen()->landing.Get() : nullptr;
        return landing && Screen()->isLoaded && landing->isBattleEnabled && SpinnerHold::Count() == 0;
    }
    // Opens the leaderboard tab with the backend ranking `seeded` players beside its accounts.
    PackwarLeaderBoard* OpenBoards() {
        if (!StartHome() || !OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); })) return nullptr;
        if (!TapObject(Screen()->tabs[1]->GetObject())) return nullptr;
        PackwarLeaderBoard* tab = nullptr;
        if (!Await([&] { return (tab = Live<PackwarLeaderBoard>()) && tab->GetObject()->ActiveInHierarchy(); })) return nullptr;
        Settle(0.5);
        return tab;
    }
    size_t Requests(const std::string& path) {
        size_t n = 0;
        for (const auto& e : server->Log()) n += e.target.find(path) != std::string::npos;
        return n;
    }
    void ScrollToEnd(PackWarLeaderGrid* grid) {
        grid->tableView->ScrollViewRect()->SetVerticalNormalizedPosition(0);
    }
    // The texts of the row bound to index 0, when it is shown.
    static LeaderBoardCell* FirstRow(PackWarLeaderGrid* grid) {
        for (LeaderBoardCell* row : AllLive<LeaderBoardCell>())
            if (row->GetObject()->ActiveInHierarchy() && row->GetObject()->IsChildOf(grid->GetObject()) &&
                row->GetObject()->Name() == test::DemoBackend::kDemoUserId)
                return row;
        return nullptr;
    }
};

TEST_F(BattleLeaderBoard, The120RankedPlayersArriveInPagesOf50And20AsTheUserScrollsThenNothingMoreIsAsked) {
    // Three seeded accounts with battles and 117 seeded players.
    server->WithState([](backend::BackendState& state) { state.seededBattlePlayers = 117; });
    PackwarLeaderBoard* tab = OpenBoards();
    ASSERT_NE(tab, nullptr);
    PackWarLeaderGrid* wins = tab->wins.Get();
    ASSERT_TRUE(Await([&] { return wins->usersData.size() == 51; })) << BackendLog("/packwar/leader");
    EXPECT_EQ(wins->usersData[0].user_id, test::DemoBackend::kDemoUserId) << "the own row first";
    // Asking again while a page is out (a scroll and a re-enable at once) asks once.
    ScrollToEnd(wins);
    wins->StartPreFetching();
    wins->StartPreFetching();
    ASSERT_TRUE(Await([&] { return wins->usersData.size() == 101; }));
    Settle(1.5);
    EXPECT_EQ(Requests("/packwar/leaderboard"), 2u) << BackendLog("/packwar/leader");
    ScrollToEnd(wins);
    ASSERT_TRUE(Await([&] { return wins->usersData.size() == 121; })) << BackendLog("/packwar/leader");
    EXPECT_TRUE(wins->noLeaders);
    ScrollToEnd(wins);
    Settle(2.5);
    EXPECT_EQ(Requests("/packwar/leaderboard"), 3u) << "no request after the short page";
    std::set<std::string> ids;
    for (size_t i = 1; i < wins->usersData.size(); ++i) ids.insert(wins->usersData[i].user_id);
    EXPECT_EQ(ids.size(), 120u) << "every player once";

    // The own row, by rank, marked.
    wins->tableView->ScrollViewRect()->SetVerticalNormalizedPosition(1);
    LeaderBoardCell* own = nullptr;
    ASSERT_TRUE(Await([&] { return (own = FirstRow(wins)) != nullptr; }));
    EXPECT_EQ(own->LeaderName->text, "DEMOSTRIKER");
    EXPECT_EQ(own->LeaderPoints->text, std::to_string(wins->usersData[0].battle.rnk));
    EXPECT_EQ(own->LeaderName->color, LeaderBoardCell::colorSELECT);
    Settle(1.0);
    Shot("battle-leaderboard-wins");

    // The percentage board: its own pages, the own row with 5 of 9 counted battles.
    ASSERT_TRUE(TapObject(tab->GetObject()->Find("Switch/Percent")));
    PackWarLeaderGrid* percent = tab->percentage.Get();
    ASSERT_TRUE(Await([&] { return percent->usersData.size() == 51; })) << BackendLog("/packwar/win");
    ASSERT_TRUE(Await([&] { return (own = FirstRow(percent)) != nullptr; }));
    EXPECT_EQ(own->LeaderPoints->text, "55%");
    EXPECT_FALSE(wins->GetObject()->ActiveSelf());
    Settle(1.0);
    Shot("battle-leaderboard-percent");
}

TEST_F(BattleLeaderBoard, WithNoRankedPlayersTheOwnRowStandsAloneAtZeroPercent) {
    server->WithState([](backend::BackendState& state) {
        state.seededBattlePlayers = 0;
        for (auto& [id, user] : state.users) user.record["battle"] = platform::Json::object();
    });
    PackwarLeaderBoard* tab = OpenBoards();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(TapObject(tab->GetObject()->Find("Switch/Percent")));
    PackWarLeaderGrid* percent = tab->percentage.Get();
    ASSERT_TRUE(Await([&] { return percent->noLeaders && percent->usersData.size() == 1; }));
    LeaderBoardCell* own = nullptr;
    ASSERT_TRUE(Await([&] { return (own = FirstRow(percent)) != nullptr; }));
    EXPECT_EQ(own->LeaderPoints->text, "0%");
    EXPECT_EQ(Requests("/packwar/winpercentage"), 1u);
}

}  // namespace
