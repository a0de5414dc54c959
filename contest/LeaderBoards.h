#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "app/util/SpinnerHold.h"
#include "engine/Handle.h"
#include "model/contest/ContestRecords.h"

namespace engine {
class Object;
class Text;
class Toggle;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class ContestManager;
class TableView;
class TableViewCell;

// A contest leaderboard asked for in windows of ranks, (0, 50), (51, 101), ...,
// the signed-in user's row put first. The weekly board follows the week chosen
// ("contest_id_leaderBoard") and starts afresh on another week; the seasonal
// board reads "season_id". A reply for another week, or for an older request,
// is dropped.
class LeaderBoardWindows : public engine::Behaviour {
public:
    static constexpr int kStep = 51;
    static constexpr float kFetchDelay = 1;
    // Asks the backend for one window of a board; done gets the reply.
    using Fetch = std::function<void(bool season, const std::string& id, int from, int to,
                                     std::function<void(bool, const LeaderBoardData&)> done)>;

    int preFetchedItemsCount = 50;
    int totalCapacity = 200000;
    int startIntervel = 0;
    bool noLeaders = false;
    std::vector<OtherUser> usersData;
    bool changeColor = false;
    bool _Fetching = false;
    std::string previousContestID, currentContestID;

    engine::Ref<TableView> tableView;
    engine::Ref<engine::Object> emptyBoard;
    engine::Ref<engine::Text> emptyText;
    Fetch fetch;  // the backend client's board request unless a test sets another

    explicit LeaderBoardWindows(bool season) : season_(season) {}

    bool IsSeason() const { return season_; }
    void StartPreFetching();
    void getLeaders();
    void OnPreFetchingFinished(size_t added);
    int CellCountForTableView(TableView* sender) const;
    void WillShowCellAtIndex(TableView* sender, TableViewCell* cell, int index);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnReply(uint64_t serial, const std::string& id, bool ok, const LeaderBoardData& data);
    void Reset();
    void ShowEmpty();
    bool season_;
    uint64_t serial_ = 0;
    SpinnerHold spinner_;
};

class LeaderBoardWeekly : public LeaderBoardWindows {
public:
    LeaderBoardWeekly() : LeaderBoardWindows(false) {}
    static const layout::DeclaredParts& Parts();
};

class LeaderBoardseasonal : public LeaderBoardWindows {
public:
    LeaderBoardseasonal() : LeaderBoardWindows(true) {}
    static const layout::DeclaredParts& Parts();
};

// The leaderboard tab of the contest panel: the weekly board of the week
// chosen, and for a season a toggle over to the seasonal board.
class WeekWiseLeaderBoard : public engine::Behaviour {
public:
    engine::Ref<ContestManager> cManager;
    engine::Ref<LeaderBoardWeekly> weekly;
    engine::Ref<LeaderBoardseasonal> seasonal;
    engine::Ref<engine::Toggle> seasonToggleButton;
    engine::Ref<engine::Text> weeklyButtonText;
    bool canTouch = true;
    int currentTab = -1;

    static const layout::DeclaredParts& Parts();

    void createSchedule(int weekIndex);
    void ShowSeason(bool on);
    void Start() override;
};
