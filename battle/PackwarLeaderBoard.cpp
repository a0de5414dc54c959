/*
 * Runs the pack-battle leaderboards and builds the tab that holds them. Enabling a board ties its
 * table to usersData and schedules a page request; the reply appends rows and reloads the table,
 * and drawing a row near the end schedules the next page. The flags pending_, _Fetching and
 * noLeaders together keep requests from overlapping or running past the last page. The tab
 * switches boards by activating one object and deactivating the other. The trees built in the
 * second half give their objects the names that the Find calls and the Parts declarations look up,
 * so both halves must change together.
 */
#include "battle/PackwarLeaderBoard.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ShellLayout.h"
#include "battle/PackwarUserbattleView.h"
#include "cards/LeaderBoardCell.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "net/APIHandler.h"
#include "ui/LayoutTree.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/TableView.h"
#include "ui/Theme.h"

namespace {

const char* PageName(bool percent) { return percent ? "PackBattle_Leaderboard_Win%" : "PackBattle_Leaderboard_Win"; }
const char* ActivityName(bool percent) { return percent ? "PackBattleLeaderboardWinp" : "PackBattleLeaderboardWin"; }

}  // namespace

// ---- a board ----

void PackWarLeaderGrid::OnEnable() {
    if (TableView* table = tableView.Get()) {
        engine::Ref<PackWarLeaderGrid> self(this);
        // The table holds these callbacks, so they carry a checked reference: a table that asks
        // after the board is gone gets a count of zero.
        table->cellCountForTableView = [self](TableView*) { return self ? self->CellCount() : 0; };
        table->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
            if (self) self->UpdateCellViewsHolder(cell, index);
        };
        Refresh();
    }
    AnalyticsManager::FirePage(PageName(percent_));
    AnalyticsManager::FireActivity(ActivityName(percent_));
    StartPreFetching();
}

void PackWarLeaderGrid::OnDisable() {
    CancelInvoke("GetLeaders");
    // The cancelled call can no longer lower this flag itself; left raised, it would make
    // StartPreFetching return early from then on.
    pending_ = false;
    spinner_.Release();
    // A page still out keeps _Fetching until its reply; nothing else is asked meanwhile.
}

void PackWarLeaderGrid::StartPreFetching() {
    // One page at a time: a request already out (or due) is not asked again,
    // which would append the same rows twice.
    if (_Fetching || pending_ || noLeaders) return;
    // Held from here until the reply arrives, the board is disabled, or GetLeaders finds that
    // there is nothing to ask.
    spinner_ = SpinnerHold::Take();
    pending_ = true;
    engine::Ref<PackWarLeaderGrid> self(this);
    Invoke("GetLeaders", kFetchDelay, [self] {
        if (self) self->GetLeaders();
    });
}

void PackWarLeaderGrid::GetLeaders() {
    pending_ = false;
    // The board may have been hidden through a parent during the delay, so it is checked again
    // here, and the spinner is given back because no reply will come to do it.
    if (noLeaders || !GetObject()->ActiveInHierarchy()) {
        spinner_.Release();
        _Fetching = false;
        return;
    }
    if (!fetch) {
        const bool percent = percent_;
        // The default request is made once and kept for the later pages. It captures the board
        // kind by value, and reports a missing backend as a failed reply, so OnReply still
        // releases the spinner and lowers _Fetching.
        fetch = [percent](int page, int size, std::function<void(bool, const LeaderBoardBP&)> done) {
            API::APIHandler* api = RootAccess::Backend();
            if (!api) return done(false, {});
            if (percent) api->WinperLeaderBoard(page, size, std::move(done));
            else api->LeaderBoardBP(page, size, std::move(done));
        };
    }
    // Raised before the call because fetch may answer at once, as it does without a backend.
    // Raised afterwards, it would overwrite the reply's reset and block further pages.
    _Fetching = true;
    engine::Ref<PackWarLeaderGrid> self(this);
    fetch(startIntervel, preFetchedItemsCount, [self](bool ok, const LeaderBoardBP& reply) {
        if (PackWarLeaderGrid* grid = self.Get()) grid->OnReply(ok, reply);
    });
}

void PackWarLeaderGrid::OnReply(bool ok, const LeaderBoardBP& reply) {
    spinner_.Release();
    if (!ok) {
        // The same page is asked again the next time loading starts.
        _Fetching = false;
        return;
    }
    // The page number moves on only after a successful reply. With pages of 50, replies of 50, 50
    // and 12 rows end the list at the third; exactly 100 rows need a third, empty reply to end it.
    ++startIntervel;
    if (static_cast<int>(reply.data.size()) < preFetchedItemsCount) noLeaders = true;
    // The own row goes in once, ahead of the first page, which fixes it at index 0. Without an own
    // record an empty one takes the place, so the backend's rows still begin at index 1.
    if (!addeduser) {
        addeduser = true;
        if (BPLeader* own = PackwarUserbattleView::OwnLeaderRow(percent_)) usersData.push_back(*own);
        else usersData.emplace_back();
    }
    OnPreFetchingFinished(reply.data);
}

void PackWarLeaderGrid::OnPreFetchingFinished(const std::vector<BPLeader>& rows) {
    usersData.insert(usersData.end(), rows.begin(), rows.end());
    Refresh();
    // Lowered only after the reload, so rows drawn during Reload cannot start another page while
    // this one is still being handled.
    _Fetching = false;
}

void PackWarLeaderGrid::Refresh() {
    if (usersData.empty()) return;
    if (TableView* table = tableView.Get()) table->Reload();
}

void PackWarLeaderGrid::UpdateCellViewsHolder(TableViewCell* cell, int index) {
    if (usersData.empty() || index < 0 || index >= CellCount()) return;
    auto* row = dynamic_cast<LeaderBoardCell*>(cell);
    if (!row) return;
    const bool own = index == 0 && addeduser;
    // The own row is the root object's record itself: what the landing changed since shows.
    if (own)
        if (BPLeader* mine = PackwarUserbattleView::OwnLeaderRow(percent_)) usersData[0] = *mine;
    const BPLeader& leader = usersData[static_cast<size_t>(index)];
    // A recycled row keeps nothing of the player it showed before: no name
    // when this one has none, no picture until this one's has loaded.
    row->SetDefaultData();
    row->SetDataForBPLeaderBoard(leader, own, percent_);
    if (engine::Object* image = row->GetObject()->Find("Views/ProfileImagePanel/IconMask/Image"))
        if (auto* remote = image->GetComponent<RemoteImageBehaviour>()) {
            // The picture is switched off until its load succeeds. The callback holds a checked
            // reference, since the row may be destroyed while the image is still on its way.
            engine::Ref<engine::RawImage> raw(image->GetComponent<engine::RawImage>());
            if (raw) {
                raw->texture = nullptr;
                raw->SetEnabled(false);
            }
            if (!leader.profile_picture.empty())
                remote->Load(leader.profile_picture, true, [raw](bool, bool ok) {
                    if (engine::RawImage* picture = raw.Get()) picture->SetEnabled(ok);
                });
        }
    // Either of the last two rows starts the next page: with the own row and 50 loaded ones,
    // CellCount is 51 and index 49 or 50 triggers it.
    if (!noLeaders && !_Fetching && !pending_ && index >= CellCount() - 2) StartPreFetching();
}

// ---- the tab ----

void PackwarLeaderBoard::ShowBoard(bool percent) {
    if (PackWarLBwinper* p = percentage.Get()) p->GetObject()->SetActive(percent);
    if (PackWarLeaderBoard_TableView* w = wins.Get()) w->GetObject()->SetActive(!percent);
    // A mark is on when its side matches the chosen board: for percent true, the Percent mark
    // compares true with true and the Wins mark false with true.
    for (const char* name : {"Switch/Wins/Selected", "Switch/Percent/Selected"})
        if (engine::Object* mark = GetObject()->Find(name))
            mark->SetActive((std::string(name) == "Switch/Percent/Selected") == percent);
}

void PackwarLeaderBoard::Start() {
    VeltraBase::Start();
    engine::Ref<PackwarLeaderBoard> self(this);
    // Each handler captures its own copy of percent, so the two buttons keep different values
    // after the loop ends.
    for (bool percent : {false, true})
        if (engine::Object* button = GetObject()->Find(percent ? "Switch/Percent" : "Switch/Wins"))
            if (auto* tap = button->GetComponent<engine::Button>())
                tap->onClick.Add([self, percent] {
                    if (self) self->ShowBoard(percent);
                });
}

void PackwarLeaderBoard::OnEnable() {
    engine::Ref<PackwarLeaderBoard> self(this);
    // Registered only while the tab is enabled; OnDisable puts null in its place, so a VIP change
    // does not reach a hidden tab.
    PackwarUserbattleView::SetVipUpdate([self] {
        if (PackwarLeaderBoard* tab = self.Get()) tab->ConvertToVIP(ShellRoot::IsVIPEnabled(), true);
    });
}

void PackwarLeaderBoard::OnDisable() { PackwarUserbattleView::SetVipUpdate(nullptr); }

// ---- its prefab ----

namespace battleprefabs {

const char* const kLeaderRowPrefab = "Prefabs/PackWar/PackWarUserCell";

namespace {

using engine::Object;
using layout::Part;

Part Words(const char* name, float x, float width, int font, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return layout::Text(name).At(x, 0).Size(width, 120).Ink(theme::kTextOnDark, font).Align(align).BestFit();
}

// One row: rank or percentage, the picture, the name.
Part RowTree() {
    // UpdateCellViewsHolder finds the picture by the path Views/ProfileImagePanel/IconMask/Image.
    // Renaming or moving a panel on that path would leave rows without pictures and raise no
    // error.
    return layout::Panel("PackWarUserCell").Size(1400, 130).With<LeaderBoardCell>().Holds({
        layout::Image("Back").Stretch().Fill(theme::kSurface, false),
        Words("Rank", -590, 200, theme::kHeading),
        layout::Image("Picture").At(-420, 0).Size(104, 104).Fill(theme::kSurfaceRaised, false),
        layout::Panel("Views").Stretch().Holds({
            layout::Panel("ProfileImagePanel").At(-420, 0).Size(100, 100).Holds({
                layout::Panel("IconMask").Stretch().Fill(theme::kMaskShape, false)
                    .Then([](Object& o) { o.AddComponent<engine::Mask>()->showMaskGraphic = false; })
                    .Holds({layout::Panel("Image").Stretch().Then([](Object& o) {
                        // Both components sit on the same object because the grid fetches them
                        // from there together: one loads the picture, the other draws it.
                        o.AddComponent<engine::RawImage>()->raycastTarget = false;
                        o.AddComponent<RemoteImageBehaviour>();
                    })}),
            }),
        }),
        Words("Name", 40, 780, theme::kBody, engine::TextAnchor::MiddleLeft),
        Words("Points", 560, 220, theme::kBody),
    });
}

std::shared_ptr<const engine::Prefab> RowPrefab() {
    // Built on first use and then shared by the lists of both boards.
    static auto prefab = layout::CellPrefab(kLeaderRowPrefab, RowTree());
    return prefab;
}

// One layout serves both boards; the template argument decides which grid component sits on the
// panel and so which ranking it loads.
template <class Grid>
Part BoardTree(const char* name, bool shown) {
    Part board = layout::Panel(name).At(0, -120).Size(1400, 1560).With<Grid>().Holds({
        layout::ScrollList("List").Size(1400, 1560).Cells(RowPrefab(), 150),
    });
    if (!shown) board.Hidden();
    return board;
}

Part SwitchButton(const char* name, float x, const char* key, bool selected) {
    // ShowBoard looks this mark up as "Selected" under each switch button.
    Part mark = layout::Image("Selected").At(0, -62).Size(440, 12).Fill(theme::kAccent, false);
    if (!selected) mark.Hidden();
    return layout::Button(name).At(x, 0).Size(460, 120).Fill(theme::kSurfaceRaised).Holds({
        layout::Text("Label").Size(440, 100).Ink(theme::kTextOnDark, theme::kHeading).BestFit().Then(ShellLayout::Localized(key)),
        mark,
    });
}

}  // namespace

Part LeaderBoardTabTree() {
    // The board shown first and the button marked first must agree here, since ShowBoard runs only
    // on a tap and does not set the opening state.
    return layout::Panel("Middle").Stretch().Hidden().With<PackwarLeaderBoard>().Holds({
        layout::Text("Title").At(0, 860).Size(1300, 140).Ink(theme::kTextOnDark, theme::kTitle).Bold().BestFit()
            .Then(ShellLayout::Localized("LeaderBoard")),
        layout::Panel("Switch").At(0, 720).Size(960, 120).Holds({
            SwitchButton("Wins", -240, "BattleLeadersWins", true),
            SwitchButton("Percent", 240, "BattleLeadersPercent", false),
        }),
        BoardTree<PackWarLeaderBoard_TableView>("WinsBoard", true),
        BoardTree<PackWarLBwinper>("PercentBoard", false),
    });
}

}  // namespace battleprefabs

const layout::DeclaredParts& PackWarLeaderBoard_TableView::Parts() {
    // Ties the object named "List" in the board's tree to tableView; OnEnable leaves the table
    // unconnected when that reference is empty.
    static const auto parts = layout::Reads<PackWarLeaderBoard_TableView>("PackWarLeaderBoard_TableView")
                                  .Part("List", &PackWarLeaderBoard_TableView::tableView)
                                  .Done();
    return parts;
}

const layout::DeclaredParts& PackWarLBwinper::Parts() {
    static const auto parts = layout::Reads<PackWarLBwinper>("PackWarLBwinper").Part("List", &PackWarLBwinper::tableView).Done();
    return parts;
}

const layout::DeclaredParts& PackwarLeaderBoard::Parts() {
    // These names must match the two BoardTree calls in LeaderBoardTabTree.
    static const auto parts = layout::Reads<PackwarLeaderBoard>("PackwarLeaderBoard")
                                  .Part("WinsBoard", &PackwarLeaderBoard::wins)
                                  .Part("PercentBoard", &PackwarLeaderBoard::percentage)
                                  .Done();
    return parts;
}
