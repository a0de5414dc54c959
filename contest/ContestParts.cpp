// The parts the contest components read, bound by name when their prefabs are built.

#include <string>

#include "contest/ContestManager.h"
#include "cards/LeaderBoardCell.h"
#include "contest/ContestPasswordHandler.h"
#include "contest/ContestPurchaseView.h"
#include "contest/ContestRewardsHandler.h"
#include "contest/ContestWeeks.h"
#include "contest/ContestsList.h"
#include "contest/HelpView.h"
#include "contest/LeaderBoards.h"
#include "contest/MultiContestCell.h"
#include "contest/MultiContestManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/LayoutTree.h"
#include "ui/LoadMoreTableView.h"

// Pairs node paths inside each contest prefab with the component members that those nodes fill.
// Each Parts() builds its table through a layout::Reads builder on the first call, keeps it in a
// function-local static and returns a reference to that same table from then on. The compiler
// checks the member pointers, but the paths are plain text, so renaming a node in a prefab means
// changing its string here too. A third argument picks the slot when the member is an array.
// Classes with the same layout share a template helper that returns the unfinished builder, and
// their own Parts() closes it with Done().
const layout::DeclaredParts& MultiContestManager::Parts() {
    // The lambda is called on the spot, because the loop below needs statements and a static
    // initializer takes a single expression. It runs once, on the first call, and the language
    // guards that first run against concurrent callers.
    static const auto parts = [] {
        // The builder is a named local so that the loop and the calls after it add to the same
        // table.
        layout::Reads<MultiContestManager> r("MultiContestManager");
        // This order sets the slot numbers: a name's position here is its index in
        // MultiContestManager::tabs.
        const char* tabs[] = {"AllTab", "MineTab", "HelpTab"};
        // Must stay in step with the tab names above, since one index serves both lists: slot 1
        // pairs MineTab with MineView.
        const char* views[] = {"AllView", "MineView", "HelpView"};
        // For i = 1 this binds "Main/Tabs/MineTab" to tabs[1] and "Main/MineView" to tabViews[1].
        // The bound 3 is written out by hand, so adding a tab means extending both name lists,
        // this limit and the member arrays together.
        for (size_t i = 0; i < 3; ++i)
            r.Part(std::string("Main/Tabs/") + tabs[i], &MultiContestManager::tabs, i)
                .Part(std::string("Main/") + views[i], &MultiContestManager::tabViews, i);
        // Main is bound itself as well as being the prefix of the paths above, so renaming that
        // node touches this line and the loop. The selection node sits beside the tabs under
        // Main/Tabs.
        r.Part("Main", &MultiContestManager::firstChild).Part("Main/Tabs/Selection", &MultiContestManager::tabSelectionTrans);
        // The lambda's deduced return type is a plain value, so the finished table doesn't depend
        // on r, which ends here.
        return r.Done();
    }();
    // The reference stays valid after the call because the table has static storage.
    return parts;
}

// The sub-tab slots are given by hand: 0 is VipTab and 1 is RegularTab. Swapping the numbers would
// swap the tabs for any code that indexes subTabs.
const layout::DeclaredParts& ContestsList::Parts() {
    // ListView and NoContest are each bound and also used as the parent of another bound node, so
    // renaming either one means changing two paths.
    static const auto parts = layout::Reads<ContestsList>("ContestsList")
                                  .Part("SubTabs/VipTab", &ContestsList::subTabs, 0)
                                  .Part("SubTabs/RegularTab", &ContestsList::subTabs, 1)
                                  .Part("SubTabs/Marker", &ContestsList::subTabSelectionTrans)
                                  .Part("ListView", &ContestsList::listRect)
                                  .Part("ListView/List", &ContestsList::tableView)
                                  .Part("Loading", &ContestsList::loadingAnimator)
                                  .Part("NoContest", &ContestsList::noContestObject)
                                  .Part("NoContest/Text", &ContestsList::noContestText)
                                  .Done();
    return parts;
}

// Several nodes are bound together with a child, such as Status with Status/Text and Seats with
// Seats/Text, which lets the cell reach a whole panel and the label inside it separately.
const layout::DeclaredParts& MultiContestCell::Parts() {
    // Watch the near-identical paths: Rewards is the panel that holds Rewards/Count, while Reward
    // is a separate node bound to rewardButton. Likewise, the text for infoToggle lies under
    // InfoPanel, not under Info.
    static const auto parts = layout::Reads<MultiContestCell>("MultiContestCell")
                                  .Part("Card", &MultiContestCell::contestBG)
                                  .Part("ActiveBg", &MultiContestCell::activeBg)
                                  .Part("CompletedBg", &MultiContestCell::completedBg)
                                  .Part("VipFrame", &MultiContestCell::vipFrame)
                                  .Part("VipJoinBg", &MultiContestCell::vipJoinBg)
                                  .Part("Name", &MultiContestCell::nameText)
                                  .Part("Status", &MultiContestCell::statusLabel)
                                  .Part("Status/Text", &MultiContestCell::statusText)
                                  .Part("Info", &MultiContestCell::infoToggle)
                                  .Part("InfoPanel/Text", &MultiContestCell::infoText)
                                  .Part("Seats", &MultiContestCell::limitedUsersPanel)
                                  .Part("Seats/Text", &MultiContestCell::limitedUsersText)
                                  .Part("Rewards", &MultiContestCell::rewardPanel)
                                  .Part("Rewards/Count", &MultiContestCell::rewardText)
                                  .Part("Purchase", &MultiContestCell::purchasePanel)
                                  .Part("Purchase/Coin", &MultiContestCell::coinObject)
                                  .Part("Purchase/Price", &MultiContestCell::priceText)
                                  .Part("Free", &MultiContestCell::freeTag)
                                  .Part("Full", &MultiContestCell::fullObject)
                                  .Part("Join", &MultiContestCell::joinButton)
                                  .Part("View", &MultiContestCell::viewButton)
                                  .Part("Reward", &MultiContestCell::rewardButton)
                                  .Done();
    return parts;
}

// The placeholder is a child of the input node, so its path has to follow any move or rename of
// Frame/Input.
const layout::DeclaredParts& ContestPasswordHandler::Parts() {
    static const auto parts = layout::Reads<ContestPasswordHandler>("ContestPasswordHandler")
                                  .Part("Frame/Input", &ContestPasswordHandler::passcodeInputField)
                                  .Part("Frame/Input/Placeholder", &ContestPasswordHandler::passcodePlaceHolderText)
                                  .Part("Frame/Warning", &ContestPasswordHandler::warningText)
                                  .Done();
    return parts;
}

// Frame/Money is the buy button and its Text child carries the currency price. The coin price has
// a label only; its parent Frame/Coins isn't bound.
const layout::DeclaredParts& ContestPurchaseView::Parts() {
    static const auto parts = layout::Reads<ContestPurchaseView>("ContestPurchaseView")
                                  .Part("Frame/Coins/Text", &ContestPurchaseView::coinsPriceText)
                                  .Part("Frame/Money", &ContestPurchaseView::buyButton)
                                  .Part("Frame/Money/Text", &ContestPurchaseView::currancypriceText)
                                  .Done();
    return parts;
}

// The contest half and the user half hold similar parts but are nested differently. Contest rows
// lie one level deeper, at Main/Contest/Tiers/Rows against Main/User/Rows, and the no-rewards text
// follows the same pattern, so paths can't be copied from one half to the other by swapping the
// prefix.
const layout::DeclaredParts& ContestRewardsHandler::Parts() {
    // In both halves the season heading is a sibling of the season panel, not a child, so the two
    // are reached through separate members.
    static const auto parts = layout::Reads<ContestRewardsHandler>("ContestRewardsHandler")
                                  .Part("Main", &ContestRewardsHandler::mainPanel)
                                  .Part("Main/Close", &ContestRewardsHandler::closeButton)
                                  .Part("Main/Contest", &ContestRewardsHandler::contestPanel)
                                  .Part("Main/Contest/Tiers", &ContestRewardsHandler::contestRewardPanel)
                                  .Part("Main/Contest/Tiers/Rows", &ContestRewardsHandler::contestRows)
                                  .Part("Main/Contest/Tiers/NoRewards", &ContestRewardsHandler::noRewardsText)
                                  .Part("Main/Contest/SeasonHeading", &ContestRewardsHandler::seasonHeadingPanel)
                                  .Part("Main/Contest/Season", &ContestRewardsHandler::seasonRewardPanel)
                                  .Part("Main/Contest/Season/Rows", &ContestRewardsHandler::seasonRows)
                                  .Part("Main/User", &ContestRewardsHandler::userrewardPanel)
                                  .Part("Main/User/Rows", &ContestRewardsHandler::userContestRows)
                                  .Part("Main/User/NoRewards", &ContestRewardsHandler::noUserRewardsText)
                                  .Part("Main/User/SeasonHeading", &ContestRewardsHandler::userSeasonHeadingPanel)
                                  .Part("Main/User/Season", &ContestRewardsHandler::userSeasonRewardPanel)
                                  .Part("Main/User/Season/Rows", &ContestRewardsHandler::userSeasonRows)
                                  .Done();
    return parts;
}

// A single rank and a rank range have separate nodes: Rank stands alone, while RankFrom, Separator
// and RankTo make up the range, with a status node for each end.
const layout::DeclaredParts& HelpCellView::Parts() {
    static const auto parts = layout::Reads<HelpCellView>("HelpCellView")
                                  .Part("Left", &HelpCellView::leftText)
                                  .Part("Points", &HelpCellView::pointsText)
                                  .Part("Rank", &HelpCellView::rankText)
                                  .Part("RankFrom", &HelpCellView::rankFromText)
                                  .Part("RankFromStatus", &HelpCellView::rankFromStatus)
                                  .Part("Separator", &HelpCellView::seperatorText)
                                  .Part("RankTo", &HelpCellView::rankToText)
                                  .Part("RankToStatus", &HelpCellView::rankToStatus)
                                  .Part("BottomLine", &HelpCellView::bottomLine)
                                  .Part("Coin", &HelpCellView::CoinImage)
                                  .Done();
    return parts;
}

// Title is listed twice on purpose of two members: titleObject and title are both filled from the
// same node, so a rename must change both entries.
const layout::DeclaredParts& VraskScroringSystemCell::Parts() {
    static const auto parts = layout::Reads<VraskScroringSystemCell>("VraskScroringSystemCell")
                                  .Part("Title", &VraskScroringSystemCell::titleObject)
                                  .Part("Title", &VraskScroringSystemCell::title)
                                  .Part("Content", &VraskScroringSystemCell::content)
                                  .Done();
    return parts;
}

// One label is the whole table, so the chain fits on a single line.
const layout::DeclaredParts& TipsHeaderCell::Parts() {
    static const auto parts = layout::Reads<TipsHeaderCell>("TipsHeaderCell").Part("Title", &TipsHeaderCell::middletTitleText).Done();
    return parts;
}

// Binds only the innermost content node of the scroll area; the Scroll and Viewport levels appear
// just as steps in the path.
const layout::DeclaredParts& HelpView::Parts() {
    static const auto parts = layout::Reads<HelpView>("HelpView").Part("Scroll/Viewport/Content", &HelpView::mainScrollViewContent).Done();
    return parts;
}

// The slots must agree with the Tab enum, because a tab's toggle and its page share one index:
// kLeaderboard is 2, so Tabs/LeadersTab goes to allTabs[2] and Leaders to tabObjects[2].
const layout::DeclaredParts& ContestManager::Parts() {
    // The two prefab members, scheduleListObject and schedulesPanel, aren't in this table, so
    // building the panel's parts doesn't fill them; schedulePages is the node that receives the
    // week pages.
    static const auto parts = layout::Reads<ContestManager>("ContestManager")
                                  .Part("Title", &ContestManager::seasonNameText)
                                  .Part("Tabs/ScheduleTab", &ContestManager::allTabs, 0)
                                  .Part("Tabs/TeamTab", &ContestManager::allTabs, 1)
                                  .Part("Tabs/LeadersTab", &ContestManager::allTabs, 2)
                                  .Part("Tabs/HelpTab", &ContestManager::allTabs, 3)
                                  .Part("Tabs/Marker", &ContestManager::tabSelectionTrans)
                                  .Part("Schedule", &ContestManager::tabObjects, 0)
                                  .Part("MyTeam", &ContestManager::tabObjects, 1)
                                  .Part("Leaders", &ContestManager::tabObjects, 2)
                                  .Part("Help", &ContestManager::tabObjects, 3)
                                  .Part("Schedule/Weeks", &ContestManager::ScheduleWeekManagerObject)
                                  .Part("Schedule/Years", &ContestManager::ScheduleYearManagerObject)
                                  .Part("Schedule/Header", &ContestManager::scheduleManager)
                                  .Part("Schedule/Pages", &ContestManager::schedulePages)
                                  .Done();
    return parts;
}

// This table belongs to the component that ContestManager binds at Schedule/Header, so the paths
// here don't carry the Schedule prefix.
const layout::DeclaredParts& ScheduleManager::Parts() {
    static const auto parts = layout::Reads<ScheduleManager>("ScheduleManager")
                                  .Part("", &ScheduleManager::schedulePanel)
                                  .Part("Status", &ScheduleManager::status)
                                  .Part("AddTeam", &ScheduleManager::addButton)
                                  .Done();
    return parts;
}

// Despite their names, home_team_id and away_team_id are bound to the two labels under Score, next
// to the win flags.
const layout::DeclaredParts& MatchDetailCell::Parts() {
    // KickOff and Score are siblings, so the row can switch between the kick-off and the score
    // through toStart and scoreObject. The panel member isn't listed, as it is set when the row is
    // placed on a page.
    static const auto parts = layout::Reads<MatchDetailCell>("MatchDetailCell")
                                  .Part("Title", &MatchDetailCell::title_image)
                                  .Part("Title/Date", &MatchDetailCell::match_date)
                                  .Part("HomeName", &MatchDetailCell::home_team_name)
                                  .Part("HomeLogo", &MatchDetailCell::home_team_logo)
                                  .Part("AwayName", &MatchDetailCell::away_team_name)
                                  .Part("AwayLogo", &MatchDetailCell::away_team_logo)
                                  .Part("KickOff", &MatchDetailCell::toStart)
                                  .Part("Score", &MatchDetailCell::scoreObject)
                                  .Part("Score/Home", &MatchDetailCell::home_team_id)
                                  .Part("Score/Away", &MatchDetailCell::away_team_id)
                                  .Part("Score/LeftWin", &MatchDetailCell::leftWin_image)
                                  .Part("Score/RightWin", &MatchDetailCell::rightWin_image)
                                  .Done();
    return parts;
}

namespace {
// Shared by the weekly and seasonal boards. Board must have tableView, emptyBoard and emptyText,
// reachable from outside the class, or the instantiation won't compile.
template <class Board>
layout::Reads<Board> BoardParts(const char* name) {
    // Returned by value and without Done(), so a board that gains a part of its own can chain it
    // on before finishing.
    layout::Reads<Board> r(name);
    r.Part("List", &Board::tableView).Part("Empty", &Board::emptyBoard).Part("Empty/Text", &Board::emptyText);
    return r;
}
}  // namespace

// The type argument and the name string are given separately and the compiler doesn't compare
// them, so keep them the same when adding or copying a board.
const layout::DeclaredParts& LeaderBoardWeekly::Parts() {
    static const auto parts = BoardParts<LeaderBoardWeekly>("LeaderBoardWeekly").Done();
    return parts;
}

// A separate static from the weekly board's, although the paths are identical, because the member
// pointers are taken through a different class.
const layout::DeclaredParts& LeaderBoardseasonal::Parts() {
    static const auto parts = BoardParts<LeaderBoardseasonal>("LeaderBoardseasonal").Done();
    return parts;
}

// Binds the two boards' nodes along with the controls around them; what lies inside Weekly and
// Seasonal is listed by BoardParts, not here.
const layout::DeclaredParts& WeekWiseLeaderBoard::Parts() {
    static const auto parts = layout::Reads<WeekWiseLeaderBoard>("WeekWiseLeaderBoard")
                                  .Part("Weekly", &WeekWiseLeaderBoard::weekly)
                                  .Part("Seasonal", &WeekWiseLeaderBoard::seasonal)
                                  .Part("SeasonToggle", &WeekWiseLeaderBoard::seasonToggleButton)
                                  .Part("WeeklyLabel", &WeekWiseLeaderBoard::weeklyButtonText)
                                  .Part("Weeks", &WeekWiseLeaderBoard::LeaderBoardHeader)
                                  .Done();
    return parts;
}

namespace {
// The same arrangement as BoardParts, for the two views of a chosen user: View must offer these
// four members under exactly these names, odd spelling included.
template <class View>
layout::Reads<View> UserViewParts(const char* name) {
    // Changing a path in this chain moves it for both userWeekData and userSeasonData, so their
    // prefabs have to change together.
    layout::Reads<View> r(name);
    r.Part("LeaderBoardCell", &View::sleceteduser)
        .Part("LeaderHeader", &View::Leaderheader)
        .Part("CardsHeader", &View::Cardsheader)
        .Part("List", &View::tableView);
    return r;
}
}  // namespace

// Parts peculiar to the week view would go between the helper call and Done(), leaving the season
// view untouched.
const layout::DeclaredParts& userWeekData::Parts() {
    static const auto parts = UserViewParts<userWeekData>("userWeekData").Done();
    return parts;
}

const layout::DeclaredParts& userSeasonData::Parts() {
    static const auto parts = UserViewParts<userSeasonData>("userSeasonData").Done();
    return parts;
}

// PlayerRank is filled from the node called Points. All the parts sit under Views, so that prefix
// is shared by the whole table.
const layout::DeclaredParts& UserCardCell::Parts() {
    static const auto parts = layout::Reads<UserCardCell>("UserCardCell")
                                  .Part("Views/Logo", &UserCardCell::PlayerTeamLogo)
                                  .Part("Views/Name", &UserCardCell::PlayerName)
                                  .Part("Views/Position", &UserCardCell::PlayerPosition)
                                  .Part("Views/Points", &UserCardCell::PlayerRank)
                                  .Part("Views/Shine", &UserCardCell::shineObject)
                                  .Done();
    return parts;
}

const layout::DeclaredParts& WeekSelectionCell::Parts() {
    static const auto parts = layout::Reads<WeekSelectionCell>("WeekSelectionCell").Part("Label", &WeekSelectionCell::yearText).Done();
    return parts;
}

// Has the same Label part as WeekSelectionCell plus an underline, and keeps its own table because
// the member pointers belong to its own class.
const layout::DeclaredParts& LeaderBoardWeekSelection::Parts() {
    static const auto parts = layout::Reads<LeaderBoardWeekSelection>("LeaderBoardWeekSelection")
                                  .Part("Label", &LeaderBoardWeekSelection::yearText)
                                  .Part("UnderLine", &LeaderBoardWeekSelection::underLine)
                                  .Done();
    return parts;
}

// The label member is called yearText here and in both week cells, but each refers to its own
// class's Label node.
const layout::DeclaredParts& yearSelectionCell::Parts() {
    static const auto parts = layout::Reads<yearSelectionCell>("yearSelectionCell").Part("Label", &yearSelectionCell::yearText).Done();
    return parts;
}
