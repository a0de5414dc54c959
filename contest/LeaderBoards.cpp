#include "contest/LeaderBoards.h"
#include "app/util/SpinnerHold.h"

#include "app/root/GameManager.h"
#include "cards/LeaderBoardCell.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/contest/ContestsConst.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"
#include "ui/TableView.h"

void LeaderBoardWindows::Start() {
    if (!fetch)
        fetch = [](bool season, const std::string& id, int from, int to, std::function<void(bool, const LeaderBoardData&)> done) {
            if (API::APIHandler* client = contestflow::Client())
                client->getLeaderboadContesuserwiseponits(true, from, to, season, id, std::move(done));
        };
    if (season_) StartPreFetching();
}

void LeaderBoardWindows::OnEnable() {
    if (GameManager* root = GameManager::GetInstance()) root->leaderMainBoardSroll = GetObject();
    if (TableView* table = tableView.Get()) {
        engine::Ref<LeaderBoardWindows> self(this);
        table->cellCountForTableView = [self](TableView* sender) { return self ? self->CellCountForTableView(sender) : 0; };
        table->willShowCellAtIndex = [self](TableView* sender, TableViewCell* cell, int index) {
            if (self) self->WillShowCellAtIndex(sender, cell, index);
        };
    }
    if (engine::Text* t = emptyText.Get()) t->text = contestflow::Text(season_ ? "SeasonLeaderBooardText" : "ContestLeaderBoardText");
    if (engine::Object* empty = emptyBoard.Get()) empty->SetActive(usersData.empty() && !_Fetching);
}

void LeaderBoardWindows::OnDisable() {
    if (TableView* table = tableView.Get()) {
        table->cellCountForTableView = nullptr;
        table->willShowCellAtIndex = nullptr;
    }
}

void LeaderBoardWindows::Reset() {
    changeColor = false;
    totalCapacity = 0;
    startIntervel = 0;
    noLeaders = false;
    usersData.clear();
    if (TableView* table = tableView.Get()) table->Reload();
}

void LeaderBoardWindows::ShowEmpty() {
    if (engine::Object* empty = emptyBoard.Get()) empty->SetActive(usersData.empty());
}

void LeaderBoardWindows::StartPreFetching() {
    if (!season_) {
        currentContestID = platform::PlayerPrefs::GetString(ContestsConst::contest_id_leaderBoard);
        // Another week: the board starts afresh and any window on its way is dropped.
        if (!previousContestID.empty() && previousContestID != currentContestID) {
            Reset();
            ++serial_;
        }
    }
    spinner_ = SpinnerHold::Take();
    _Fetching = true;
    engine::Ref<LeaderBoardWindows> self(this);
    CancelInvoke("getLeaders");
    Invoke("getLeaders", kFetchDelay, [self] {
        if (self) self->getLeaders();
    });
}

void LeaderBoardWindows::getLeaders() {
    const std::string id = season_ ? platform::PlayerPrefs::GetString(ContestsConst::season_id) : currentContestID;
    if (id.empty() || noLeaders || !fetch) {
        spinner_.Release();
        _Fetching = false;
        ShowEmpty();
        return;
    }
    engine::Ref<LeaderBoardWindows> self(this);
    const uint64_t serial = ++serial_;
    fetch(season_, id, startIntervel, startIntervel + preFetchedItemsCount, [self, serial, id](bool ok, const LeaderBoardData& data) {
        if (LeaderBoardWindows* board = self.Get()) board->OnReply(serial, id, ok, data);
    });
}

void LeaderBoardWindows::OnReply(uint64_t serial, const std::string& id, bool ok, const LeaderBoardData& data) {
    // A window of another week, or of a request since overtaken, is no part of this board.
    if (serial != serial_ || (!season_ && id != currentContestID)) return;
    spinner_.Release();
    if (!ok) {
        // Scrolling may ask again.
        _Fetching = false;
        return;
    }
    startIntervel += kStep;
    // Finished once the next window would start past the highest rank.
    if (data.maxRank != 0 || season_) {
        totalCapacity = data.maxRank;
        noLeaders = startIntervel > data.maxRank;
    }
    size_t added = data.other_users.size();
    if (!usersData.empty()) {
        usersData.insert(usersData.end(), data.other_users.begin(), data.other_users.end());
    } else {
        usersData = data.other_users;
        if (data.current_user.rank >= 1) {
            usersData.insert(usersData.begin(), data.current_user);
            changeColor = true;
            ++added;
        }
    }
    previousContestID = currentContestID;
    OnPreFetchingFinished(added);
    ShowEmpty();
}

void LeaderBoardWindows::OnPreFetchingFinished(size_t) {
    if (TableView* table = tableView.Get()) table->Reload();
    _Fetching = false;
}

int LeaderBoardWindows::CellCountForTableView(TableView*) const { return static_cast<int>(usersData.size()); }

void LeaderBoardWindows::WillShowCellAtIndex(TableView*, TableViewCell* cell, int index) {
    if (index < 0 || index >= static_cast<int>(usersData.size())) return;
    if (auto* row = dynamic_cast<LeaderBoardCell*>(cell)) row->SetData(usersData[static_cast<size_t>(index)], index == 0 && changeColor);
    if (index >= static_cast<int>(usersData.size()) - 2 && !_Fetching && !noLeaders) StartPreFetching();
}

// ---- The tab ----

void WeekWiseLeaderBoard::Start() {
    if (!cManager) cManager = GetObject()->GetComponentInParent<ContestManager>();
    ContestManager* panel = cManager.Get();
    const bool season = panel && panel->isMulticontest;
    if (engine::Toggle* toggle = seasonToggleButton.Get()) toggle->GetObject()->SetActive(season);
    if (engine::Text* t = weeklyButtonText.Get()) t->text = contestflow::Upper(season ? "WeeklyLeaders" : "LeaderBoard");
    if (LeaderBoardseasonal* board = seasonal.Get()) board->GetObject()->SetActive(false);
    if (!panel || panel->allContests.empty()) return;
    createSchedule(panel->hasContest && panel->currentRunningWeek >= 0 ? panel->currentRunningWeek
                                                                        : static_cast<int>(panel->allContests.size()) - 1);
}

void WeekWiseLeaderBoard::createSchedule(int weekIndex) {
    ContestManager* panel = cManager.Get();
    if (!canTouch || weekIndex == currentTab || !panel || weekIndex < 0 || weekIndex >= static_cast<int>(panel->allContests.size()))
        return;
    currentTab = weekIndex;
    platform::PlayerPrefs::SetString(ContestsConst::contest_id_leaderBoard, panel->allContests[static_cast<size_t>(weekIndex)].contest_id);
    if (LeaderBoardWeekly* board = weekly.Get()) board->StartPreFetching();
}

void WeekWiseLeaderBoard::ShowSeason(bool on) {
    if (LeaderBoardWeekly* board = weekly.Get()) board->GetObject()->SetActive(!on);
    if (LeaderBoardseasonal* board = seasonal.Get()) board->GetObject()->SetActive(on);
}
