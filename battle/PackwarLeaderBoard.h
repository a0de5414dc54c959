#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/battle/BattleRecords.h"

namespace engine {
class Object;
}
namespace layout {
struct DeclaredParts;
class Part;
}  // namespace layout
class TableView;
class TableViewCell;

// One pack-battle leaderboard: the user's own row first, then the backend's
// rows page by page (50 a page, from page 0) as the user scrolls. Rows are
// never dropped; a page is asked for only while none is out, and the last
// page is the first one shorter than 50.
class PackWarLeaderGrid : public engine::Behaviour {
public:
    static constexpr float kFetchDelay = 1;
    using Fetch = std::function<void(int page, int size, std::function<void(bool, const LeaderBoardBP&)> done)>;

    int preFetchedItemsCount = 50;
    bool addeduser = false;
    int startIntervel = 0;
    bool noLeaders = false;
    std::vector<BPLeader> usersData;
    bool _Fetching = false;
    engine::Ref<TableView> tableView;
    Fetch fetch;  // the backend client's request unless a test sets another

    bool IsPercent() const { return percent_; }
    void StartPreFetching();
    void GetLeaders();
    void OnPreFetchingFinished(const std::vector<BPLeader>& rows);
    void Refresh();
    int CellCount() const { return static_cast<int>(usersData.size()); }
    void UpdateCellViewsHolder(TableViewCell* cell, int index);

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit PackWarLeaderGrid(bool percent) : percent_(percent) {}

private:
    void OnReply(bool ok, const LeaderBoardBP& reply);
    bool percent_;
    bool pending_ = false;  // "GetLeaders" is due
    SpinnerHold spinner_;
};

// By rank (wins).
class PackWarLeaderBoard_TableView : public PackWarLeaderGrid {
public:
    PackWarLeaderBoard_TableView() : PackWarLeaderGrid(false) {}
    static const layout::DeclaredParts& Parts();
};

// By win percentage.
class PackWarLBwinper : public PackWarLeaderGrid {
public:
    PackWarLBwinper() : PackWarLeaderGrid(true) {}
    static const layout::DeclaredParts& Parts();
};

// The leaderboard tab of the battle screen: the two boards, one shown at a
// time, and the VIP look while the tab is on show.
class PackwarLeaderBoard : public VeltraBase {
public:
    engine::Ref<PackWarLeaderBoard_TableView> wins;
    engine::Ref<PackWarLBwinper> percentage;

    static const layout::DeclaredParts& Parts();
    // Shows the percentage board (true) or the wins board.
    void ShowBoard(bool percent);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

namespace battleprefabs {
// The leaderboard tab's tree, for the battle screen's middle tab.
layout::Part LeaderBoardTabTree();
// The row both boards draw with.
extern const char* const kLeaderRowPrefab;
}  // namespace battleprefabs
