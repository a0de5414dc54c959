/*
 * Loads ranked players in windows, shows them in reused table rows, and opens one player's cards
 * when a row is tapped. The tab stores the chosen week's contest id in PlayerPrefs and then asks
 * the weekly board to fetch; the boards and the cards view read their ids from there. A request
 * carries a serial number, and a reply is used only while that number is still the current one.
 * The replaceable fetch function separates the boards from the API client. An enabled board lends
 * its row callbacks to the table and takes them back when disabled.
 */
#include "contest/LeaderBoards.h"
#include "app/util/SpinnerHold.h"

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "cards/LeaderBoardCell.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "contest/ContestWeeks.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/contest/ContestsConst.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/TableView.h"

namespace {
void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}

// The table asks its owner for its rows while the owner is enabled.
template <class Owner>
void BindTable(TableView* table, Owner* owner) {
    // A null owner clears both callbacks. Otherwise they go through a handle tested on each call,
    // so a table that asks after its owner is gone gets 0 rows.
    if (!table) return;
    if (!owner) {
        table->cellCountForTableView = nullptr;
        table->willShowCellAtIndex = nullptr;
        return;
    }
    engine::Ref<Owner> self(owner);
    table->cellCountForTableView = [self](TableView* sender) { return self ? self->CellCountForTableView(sender) : 0; };
    table->willShowCellAtIndex = [self](TableView* sender, TableViewCell* cell, int index) {
        if (self) self->WillShowCellAtIndex(sender, cell, index);
    };
}
}  // namespace

// A fetch function set beforehand is kept. The season board starts loading by itself, while the
// weekly one waits for createSchedule, which first stores the id of the chosen week.
void LeaderBoardWindows::Start() {
    if (!fetch)
        fetch = [](bool season, const std::string& id, int from, int to, std::function<void(bool, const LeaderBoardData&)> done) {
            if (API::APIHandler* client = contestflow::Client())
                client->getLeaderboadContesuserwiseponits(true, from, to, season, id, std::move(done));
        };
    if (season_) StartPreFetching();
}

void LeaderBoardWindows::OnEnable() {
    if (SharedRoot* root = RootAccess::Root()) root->leaderMainBoardSroll = GetObject();
    BindTable(tableView.Get(), this);
    if (engine::Text* t = emptyText.Get()) t->text = contestflow::Text(season_ ? "SeasonLeaderBooardText" : "ContestLeaderBoardText");
    // The empty notice stays hidden while a request is running, because the lack of rows is not
    // yet an answer.
    if (engine::Object* empty = emptyBoard.Get()) empty->SetActive(usersData.empty() && !_Fetching);
    SetShown(leaderBoardText, season_);
    SetShown(weeksScrollList, !season_);
    // Rows loaded earlier survive a disable, so they are drawn again without a new request. The
    // callbacks must be bound before this reload.
    if (TableView* table = tableView.Get(); table && !usersData.empty()) table->Reload();
}

void LeaderBoardWindows::OnDisable() {
    BindTable<LeaderBoardWindows>(tableView.Get(), nullptr);
    // A season board giving way to a player's cards leaves the title as it is.
    UserCardsView* view = userView.Get();
    if (season_ && !(view && view->GetObject()->ActiveSelf())) {
        SetShown(leaderBoardText, false);
        SetShown(weeksScrollList, true);
    }
}

void LeaderBoardWindows::OpenUser(engine::Object* row) {
    UserCardsView* view = userView.Get();
    if (!view || !row) return;
    // The top bar's back button brings this board back.
    if (SharedRoot* root = RootAccess::Root()) root->leaderMainBoardSroll = GetObject();
    // The cards view goes on before this board goes off: OnDisable looks at whether the cards are
    // active to decide if the season title stays. Loading comes last, when the view has been
    // activated and has bound its table.
    view->GetObject()->SetActive(true);
    GetObject()->SetActive(false);
    view->getUserDataWithUserID(row);
}

// Takes the board back to its first window with no rows. It leaves the serial alone, so a caller
// that must also drop a running request has to raise it, as StartPreFetching does.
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
        // previousContestID names the week of the rows held and is empty until a first reply is
        // accepted. Before that there is nothing to clear, and a late reply for another week still
        // fails the id check in OnReply.
        currentContestID = platform::PlayerPrefs::GetString(ContestsConst::contest_id_leaderBoard);
        // Another week: the board starts afresh and any window on its way is dropped.
        if (!previousContestID.empty() && previousContestID != currentContestID) {
            Reset();
            ++serial_;
        }
    }
    spinner_ = SpinnerHold::Take();
    // Set before the delay starts, not when the request is sent, so rows shown in the meantime do
    // not ask for the same window.
    _Fetching = true;
    engine::Ref<LeaderBoardWindows> self(this);
    // Cancelling the pending call restarts the delay. Several quick week changes thus end in one
    // request, for the week chosen last.
    CancelInvoke("getLeaders");
    Invoke("getLeaders", kFetchDelay, [self] {
        if (self) self->getLeaders();
    });
}

void LeaderBoardWindows::getLeaders() {
    const std::string id = season_ ? platform::PlayerPrefs::GetString(ContestsConst::season_id) : currentContestID;
    // With no id, no more ranks or no fetch function, no reply will come, so the spinner and the
    // fetching flag are released here.
    if (id.empty() || noLeaders || !fetch) {
        spinner_.Release();
        _Fetching = false;
        ShowEmpty();
        return;
    }
    engine::Ref<LeaderBoardWindows> self(this);
    // Raising the serial makes replies to earlier requests stale. The id travels along too,
    // because the week can change between this request and its reply.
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
    // The window advances on success alone, so after a failure the next request asks for the same
    // ranks again.
    startIntervel += kStep;
    // Finished once the next window would start past the highest rank.
    if (data.maxRank != 0 || season_) {
        // With startIntervel now at 50, a maxRank of 40 ends the list, while 50 still allows one
        // more window. A weekly reply with maxRank 0 leaves the limits as they were; a season
        // reply with 0 is taken at its word.
        totalCapacity = data.maxRank;
        noLeaders = startIntervel > data.maxRank;
    }
    size_t added = data.other_users.size();
    if (!usersData.empty()) {
        usersData.insert(usersData.end(), data.other_users.begin(), data.other_users.end());
    } else {
        usersData = data.other_users;
        // The user's own row goes on top of the first window only, and only with a rank of 1 or
        // more. changeColor then tells the row at index 0 to stand out.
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

// The fetching flag falls after the reload, so rows bound during it still see a running fetch and
// do not start another from WillShowCellAtIndex.
void LeaderBoardWindows::OnPreFetchingFinished(size_t) {
    if (TableView* table = tableView.Get()) table->Reload();
    _Fetching = false;
}

int LeaderBoardWindows::CellCountForTableView(TableView*) const { return static_cast<int>(usersData.size()); }

void LeaderBoardWindows::WillShowCellAtIndex(TableView*, TableViewCell* cell, int index) {
    if (index < 0 || index >= static_cast<int>(usersData.size())) return;
    if (auto* row = dynamic_cast<LeaderBoardCell*>(cell)) {
        row->SetData(usersData[static_cast<size_t>(index)], index == 0 && changeColor);
        if (SharedRoot* root = RootAccess::Root(); root && row->LeaderImage) {
            engine::Ref<engine::Image> image = row->LeaderImage;
            const OtherUser& user = usersData[static_cast<size_t>(index)];
            // The id is copied because usersData can be cleared or replaced before the picture
            // arrives. The callback compares it with the name of the image's parent to see whom
            // the row shows now.
            const std::string name = user.user_id;
            root->GetProfilePic(user.user_image_url, false, user.user_nick_name, [image, name](std::shared_ptr<const engine::Sprite> sprite) {
                // A row rebound to another player keeps its own picture.
                if (engine::Image* picture = image.Get(); picture && sprite && picture->GetObject()->Parent() &&
                                                          picture->GetObject()->Parent()->Name() == name)
                    picture->sprite = sprite;
            });
        }
        // One tap action per binding: a recycled row opens the player it shows now.
        if (auto* button = row->GetObject()->GetComponentInChildren<engine::Button>()) {
            button->onClick.RemoveAll();
            engine::Ref<LeaderBoardWindows> self(this);
            // The row itself is handed on, not the index: the cards view later reads the user id
            // from the row's name.
            engine::Ref<engine::Object> target(row->GetObject());
            button->onClick.Add([self, target] {
                if (self && target) self->OpenUser(target.Get());
            });
        }
    }
    // The next window is requested when one of the last two rows appears: with 50 rows, from index
    // 48 on.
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
    if (!panel) return;
    if (engine::Object* strip = LeaderBoardHeader.Get())
        if (auto* weeks = strip->GetComponent<ContestWeeks>()) weeks->SetData(panel->allWeeks);
    if (panel->allContests.empty()) return;
    // Opens on the running week if there is one, otherwise on the last contest: with 6 contests
    // and none running, index 5.
    createSchedule(panel->hasContest && panel->currentRunningWeek >= 0 ? panel->currentRunningWeek
                                                                        : static_cast<int>(panel->allContests.size()) - 1);
    engine::Ref<WeekWiseLeaderBoard> self(this);
    Invoke("moveTab", kMoveTabDelay, [self] {
        if (self) self->moveTab();
    });
}

// Choosing the current tab again does nothing, which spares a repeated request. An index outside
// the contests is refused before currentTab changes.
void WeekWiseLeaderBoard::createSchedule(int weekIndex) {
    ContestManager* panel = cManager.Get();
    if (!canTouch || weekIndex == currentTab || !panel || weekIndex < 0 || weekIndex >= static_cast<int>(panel->allContests.size()))
        return;
    currentTab = weekIndex;
    // The id must be stored before the fetch starts, since StartPreFetching reads it back from
    // PlayerPrefs. The cards view uses the same key for its weekly requests.
    platform::PlayerPrefs::SetString(ContestsConst::contest_id_leaderBoard, panel->allContests[static_cast<size_t>(weekIndex)].contest_id);
    if (LeaderBoardWeekly* board = weekly.Get()) board->StartPreFetching();
}

void WeekWiseLeaderBoard::ShowSeason(bool on) {
    if (LeaderBoardWeekly* board = weekly.Get()) board->GetObject()->SetActive(!on);
    if (LeaderBoardseasonal* board = seasonal.Get()) board->GetObject()->SetActive(on);
}

void WeekWiseLeaderBoard::moveTab() { CentreStripAt(LeaderBoardHeader.Get(), currentTab); }

void WeekWiseLeaderBoard::moveWeekToCenter(engine::Object* label) {
    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    int n = 0;
    // While no current week is recorded, the label is merely remembered at the end of the method.
    // Later calls centre it and choose its week. Strip numbers start at 1 and contests at 0, so
    // label 3 selects index 2.
    if (canTouch && root->leaderBoardCurrentWeek && StripCellNumber(label, n)) {
        CentreStrip(LeaderBoardHeader.Get(), label);
        createSchedule(n - 1);
        currentSchedule = label->Find("UnderLine");
        SetShown(currentSchedule, true);
        removePreviousSchedules();
    }
    root->leaderBoardCurrentWeek = label;
}

void WeekWiseLeaderBoard::removePreviousSchedules() {
    // The new underline is already visible here, so the old one is hidden unless both are the same
    // object. That test keeps the line when the chosen week is tapped again.
    if (previousSchedule && previousSchedule.Get() != currentSchedule.Get()) {
        SetShown(previousSchedule, false);
        previousSchedule = engine::Ref<engine::Object>();
    }
    canTouch = true;
    previousSchedule = currentSchedule;
    currentSchedule = engine::Ref<engine::Object>();
}

// ---- One player's cards ----

void UserCardCell::SetUserData(const CardsPoint& card) {
    if (engine::Text* t = PlayerRank.Get()) t->text = LeaderBoardCell::PointsText(card.points);
    if (engine::Text* t = PlayerName.Get(); t && !card.nm.empty()) t->text = card.nm;
    if (engine::Text* t = PlayerPosition.Get(); t && !card.plyrPos.empty()) t->text = platform::Text::ToUpper(card.plyrPos);
    SharedRoot* root = RootAccess::Root();
    if (!root || !PlayerTeamLogo) return;
    engine::Ref<engine::Image> logo = PlayerTeamLogo;
    // The logo may arrive after the cell is gone, so the callback holds a handle and tests it.
    // Without a sprite the image stays as it was.
    root->GetTeamLogo(std::to_string(card.tmId), [logo](std::shared_ptr<const engine::Sprite> sprite) {
        if (engine::Image* image = logo.Get(); image && sprite) {
            image->sprite = sprite;
            image->GetObject()->SetActive(true);
        }
    });
}

void UserCardsView::Awake() {
    if (!fetch)
        fetch = [](bool season, const std::string& id, int from, int to, const std::string& userId,
                   std::function<void(bool, const ::usersData&)> done) {
            API::APIHandler* client = contestflow::Client();
            // Answering with a failure instead of staying silent lets OnReply release the spinner
            // when there is no client.
            if (!client) return done(false, ::usersData{});
            if (season) client->getCardWiseWSeasonPoints(true, from, to, userId, true, id, std::move(done));
            else client->getCardWiseWeeklyPoints(true, from, to, userId, false, id, std::move(done));
        };
}

// Sets the headers shared by both kinds of view first, then lets Shown adjust them for the week or
// the season.
void UserCardsView::OnEnable() {
    SetShown(Leaderheader, false);
    SetShown(Cardsheader, true);
    if (SharedRoot* root = RootAccess::Root()) root->leaderBoardSroll = GetObject();
    BindTable(tableView.Get(), this);
    Shown();
}

void UserCardsView::OnDisable() {
    if (LeaderBoardCell* header = sleceteduser.Get()) header->GetObject()->SetActive(false);
    SetShown(Leaderheader, false);
    SetShown(Cardsheader, true);
    Hidden();
    // The next showing starts at the first window again, 0 to 50, and noLeaders must not carry
    // over from the last player or Load would stop early.
    intervels = 50;
    startIntervel = 0;
    noLeaders = false;
    // A reply still on its way belongs to the showing that asked.
    ++serial_;
    spinner_.Release();
}

// The old cards are cleared at once, so they are not shown under the new player while the reply is
// on its way. The window is not reset here; OnDisable does that.
void UserCardsView::getUserDataWithUserID(engine::Object* row) {
    currentuser = row;
    usersData.clear();
    if (TableView* table = tableView.Get()) table->Reload();
    Load();
}

void UserCardsView::Load() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    // The back button is set before the checks below, so it is there to leave the view even when
    // nothing can be loaded.
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr) bar->SetImage(ButtonSide::Left, TopBarImages::Back, 0);
    spinner_ = SpinnerHold::Take();
    const std::string id = platform::PlayerPrefs::GetString(season_ ? ContestsConst::season_id : ContestsConst::contest_id_leaderBoard);
    engine::Object* row = currentuser.Get();
    if (id.empty() || noLeaders || !row || !fetch) {
        spinner_.Release();
        return;
    }
    engine::Ref<UserCardsView> self(this);
    const uint64_t serial = ++serial_;
    // The row's name serves as the user id, so the row must still carry the tapped player's name
    // at this point.
    fetch(season_, id, startIntervel, intervels, row->Name(), [self, serial](bool ok, const ::usersData& data) {
        if (UserCardsView* view = self.Get()) view->OnReply(serial, ok, data);
    });
}

void UserCardsView::OnReply(uint64_t serial, bool ok, const ::usersData& data) {
    // Another player asked for since, or the view closed: not this showing's cards.
    if (serial != serial_) return;
    spinner_.Release();
    if (!ok) return;
    startIntervel += LeaderBoardWindows::kStep;
    if (data.maxRank != 0) {
        totalCapacity = data.maxRank;
        // The end counts as reached when the start equals the highest rank: 50 of 50 is finished
        // here, while the main boards would ask once more.
        noLeaders = startIntervel >= data.maxRank;
    }
    user_points = data.user_points;
    if (LeaderBoardCell* header = sleceteduser.Get()) {
        header->SetDataForCard(user_points, 0);
        header->GetObject()->SetActive(true);
        HeaderFilled();
    }
    // The cards replace the list, unlike the main boards, which append each window.
    usersData = data.cards_points;
    if (TableView* table = tableView.Get()) table->Reload();
}

int UserCardsView::CellCountForTableView(TableView*) const { return static_cast<int>(usersData.size()); }

void UserCardsView::WillShowCellAtIndex(TableView*, TableViewCell* cell, int index) {
    auto* row = dynamic_cast<UserCardCell*>(cell);
    if (!row || index < 0 || index >= static_cast<int>(usersData.size())) return;
    const CardsPoint& card = usersData[static_cast<size_t>(index)];
    SetShown(row->shineObject, true);
    row->SetUserData(card);
    if (RemoteImageBehaviour* image = row->cardImage.Get()) {
        engine::Ref<engine::Object> shine = row->shineObject;
        // The shine marks a picture still loading. It goes off when the load reports back,
        // whatever the result, so a failed picture does not leave it on.
        image->Load(card.thmb_img, true, [shine](bool, bool) { SetShown(shine, false); });
    }
}

// A player's weekly cards show the board title in place of the strip of weeks; Hidden swaps them
// back.
void userWeekData::Shown() {
    if (LeaderBoardCell* header = sleceteduser.Get()) header->GetObject()->SetActive(true);
    SetShown(leaderBoardText, true);
    SetShown(weeksHeaderList, false);
}

void userWeekData::Hidden() {
    SetShown(weeksHeaderList, true);
    SetShown(leaderBoardText, false);
}

void userSeasonData::HeaderFilled() { addeduser = true; }

// The header is put back to its default data so that the next player does not briefly appear with
// this one's figures.
void userSeasonData::Hidden() {
    if (LeaderBoardCell* header = sleceteduser.Get()) header->SetDefaultData();
    addeduser = false;
}

// ---- The table-view boards ----

void LeaderBoardTable::Start() {
    if (!fetch)
        fetch = [](bool season, const std::string& id, int from, int to, std::function<void(bool, const LeaderBoardData&)> done) {
            if (API::APIHandler* client = contestflow::Client())
                client->getLeaderboadContesuserwiseponits(true, from, to, season, id, std::move(done));
        };
    getLeaders();
}

void LeaderBoardTable::OnEnable() {
    BindTable(tableView.Get(), this);
}

void LeaderBoardTable::OnDisable() {
    // The owner is null, so the template argument merely settles the type, and both callbacks are
    // cleared.
    BindTable<LeaderBoardWindows>(tableView.Get(), nullptr);
}

// One request runs at a time: while _Fetching is set, further calls from scrolling rows return
// without touching the serial or the range.
void LeaderBoardTable::getLeaders() {
    const std::string id = platform::PlayerPrefs::GetString(season_ ? ContestsConst::season_id : ContestsConst::contest_id_leaderBoard);
    if (id.empty() || noLeaders || _Fetching || !fetch) return;
    _Fetching = true;
    spinner_ = SpinnerHold::Take();
    engine::Ref<LeaderBoardTable> self(this);
    const uint64_t serial = ++serial_;
    fetch(season_, id, rangeFrom, rangeTo, [self, serial](bool ok, const LeaderBoardData& data) {
        if (LeaderBoardTable* board = self.Get()) board->OnReply(serial, ok, data);
    });
}

void LeaderBoardTable::OnReply(uint64_t serial, bool ok, const LeaderBoardData& data) {
    if (serial != serial_) return;
    spinner_.Release();
    // Must be cleared before the getLeaders call further down, which would otherwise return at
    // once and end the season's chain of windows.
    _Fetching = false;
    if (!ok) return;
    if (usersData.empty() && data.current_user.rank >= 1) {
        usersData.push_back(data.current_user);
        changeColor = true;
    }
    usersData.insert(usersData.end(), data.other_users.begin(), data.other_users.end());
    // The end of the window just received is kept for the checks below, because the range moves on
    // here. If kWidth is 50, a range ending at 50 is followed by 51 to 100.
    const int end = rangeTo;
    rangeFrom = rangeTo + 1;
    rangeTo = rangeFrom + kWidth - 1;
    if (TableView* table = tableView.Get()) table->Reload();
    if (season_) {
        // The season board loads window after window without scrolling. With windows ending at 50,
        // 100 and 150 and a maxRank of 120, it stops after the third.
        noLeaders = end >= data.maxRank;
        if (!noLeaders) getLeaders();
    } else {
        // The weekly list ends when the highest rank lies below the window's end: 40 of 50 is
        // finished, while 50 of 50 allows one more request.
        noLeaders = data.maxRank < end;
    }
}

int LeaderBoardTable::CellCountForTableView(TableView*) const { return static_cast<int>(usersData.size()); }

// An index outside the current rows is ignored. The highlight applies to the first row, and only
// if the user's own entry was placed there.
void LeaderBoardTable::WillShowCellAtIndex(TableView*, TableViewCell* cell, int index) {
    if (index < 0 || index >= static_cast<int>(usersData.size())) return;
    if (auto* row = dynamic_cast<LeaderBoardCell*>(cell)) row->SetData(usersData[static_cast<size_t>(index)], index == 0 && changeColor);
    // Only the weekly board waits for the end of the list.
    if (!season_ && index >= static_cast<int>(usersData.size()) - 2) getLeaders();
}
