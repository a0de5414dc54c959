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
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Object;
class Text;
class Toggle;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class ContestManager;
class LeaderBoardCell;
class RemoteImageBehaviour;
class TableView;
class TableViewCell;
class UserCardsView;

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
    engine::Ref<engine::Object> leaderBoardText, weeksScrollList;
    engine::Ref<UserCardsView> userView;  // opened by a tap on a row
    Fetch fetch;  // the backend client's board request unless a test sets another

    explicit LeaderBoardWindows(bool season) : season_(season) {}

    bool IsSeason() const { return season_; }
    void StartPreFetching();
    void getLeaders();
    void OnPreFetchingFinished(size_t added);
    int CellCountForTableView(TableView* sender) const;
    void WillShowCellAtIndex(TableView* sender, TableViewCell* cell, int index);
    // A row was tapped: its player's cards in place of the board.
    void OpenUser(engine::Object* row);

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

// One card of a player's team with its points.
class UserCardCell : public TableViewCell {
public:
    engine::Ref<engine::Image> PlayerImage, PlayerTeamLogo;
    engine::Ref<engine::Text> PlayerRank, PlayerName, PlayerPosition;
    engine::Ref<engine::Object> shineObject;  // shown while the card's picture loads
    engine::Ref<RemoteImageBehaviour> cardImage;

    static const layout::DeclaredParts& Parts();
    void SetUserData(const CardsPoint& card);
};

// One player's cards with their points, in a week or over the season, with the
// player's own row above them. Opened from a board row (the row's name is the
// player's id); each opening starts from the first window.
class UserCardsView : public engine::Behaviour {
public:
    using Fetch = std::function<void(bool season, const std::string& id, int from, int to, const std::string& userId,
                                     std::function<void(bool, const ::usersData&)> done)>;

    engine::Ref<LeaderBoardCell> sleceteduser;
    engine::Ref<engine::Object> Leaderheader, Cardsheader;
    UserPoints user_points;
    int intervels = 50;
    int startIntervel = 0;
    engine::Ref<engine::Object> currentuser;
    int preFetchedItemsCount = 50;
    int totalCapacity = 200000;
    bool reload = false;
    bool noLeaders = false;
    std::vector<CardsPoint> usersData;
    engine::Ref<TableView> tableView;
    Fetch fetch;  // the backend client's card request unless a test sets another

    explicit UserCardsView(bool season) : season_(season) {}
    bool IsSeason() const { return season_; }
    void getUserDataWithUserID(engine::Object* row);
    int CellCountForTableView(TableView* sender) const;
    void WillShowCellAtIndex(TableView* sender, TableViewCell* cell, int index);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Shown() {}
    virtual void Hidden() {}
    virtual void HeaderFilled() {}

private:
    void Load();
    void OnReply(uint64_t serial, bool ok, const ::usersData& data);
    bool season_;
    uint64_t serial_ = 0;
    SpinnerHold spinner_;
};

class userWeekData : public UserCardsView {
public:
    engine::Ref<engine::Object> weeksHeaderList, leaderBoardText;
    userWeekData() : UserCardsView(false) {}
    static const layout::DeclaredParts& Parts();

protected:
    void Shown() override;
    void Hidden() override;
};

class userSeasonData : public UserCardsView {
public:
    bool addeduser = false;  // the header row is filled for this showing
    userSeasonData() : UserCardsView(true) {}
    static const layout::DeclaredParts& Parts();

protected:
    void Hidden() override;
    void HeaderFilled() override;
};

// The same boards on the recycling table view, for a screen that hosts them:
// windows (0, 50), (51, 100), (101, 150), ... The weekly board asks for the
// next window as the list reaches its end, while the highest rank is not below
// the end of the window just read; the seasonal one goes on by itself until a
// window's end reaches the highest rank.
class LeaderBoardTable : public engine::Behaviour {
public:
    static constexpr int kFirstTo = 50, kWidth = 50;
    using Fetch = LeaderBoardWindows::Fetch;

    engine::Ref<TableView> tableView;
    std::vector<OtherUser> usersData;
    bool changeColor = false;
    int rangeFrom = 0, rangeTo = kFirstTo;
    bool noLeaders = false;
    bool _Fetching = false;
    Fetch fetch;

    explicit LeaderBoardTable(bool season) : season_(season) {}
    void getLeaders();
    int CellCountForTableView(TableView* sender) const;
    void WillShowCellAtIndex(TableView* sender, TableViewCell* cell, int index);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReply(uint64_t serial, bool ok, const LeaderBoardData& data);
    bool season_;
    uint64_t serial_ = 0;
    SpinnerHold spinner_;
};

class LeaderBoardControll : public LeaderBoardTable {
public:
    LeaderBoardControll() : LeaderBoardTable(false) {}
};

class LeaderBoardSeasonal : public LeaderBoardTable {
public:
    LeaderBoardSeasonal() : LeaderBoardTable(true) {}
};

class userWeeklyData : public UserCardsView {
public:
    userWeeklyData() : UserCardsView(false) {}
};

class userSeasonalData : public UserCardsView {
public:
    userSeasonalData() : UserCardsView(true) {}
};

// The leaderboard tab of the contest panel: the weekly board of the week
// chosen on its strip, and for a season a toggle over to the seasonal board.
class WeekWiseLeaderBoard : public engine::Behaviour {
public:
    static constexpr float kMoveTabDelay = 0.01f;
    engine::Ref<ContestManager> cManager;
    engine::Ref<engine::Object> LeaderBoardHeader;  // the week strip
    engine::Ref<engine::Object> previousSchedule, currentSchedule;  // underlines
    engine::Ref<LeaderBoardWeekly> weekly;
    engine::Ref<LeaderBoardseasonal> seasonal;
    engine::Ref<engine::Toggle> seasonToggleButton;
    engine::Ref<engine::Text> weeklyButtonText;
    bool canTouch = true;
    int currentTab = -1;

    static const layout::DeclaredParts& Parts();

    void createSchedule(int weekIndex);
    void moveTab();
    void moveWeekToCenter(engine::Object* label);
    void removePreviousSchedules();
    void ShowSeason(bool on);
    void Start() override;
};
