/*
 * Loads the user's friends into a table and opens the compose screen as a direct trade to the one
 * tapped. Start requests the list, and the reply stores it and reloads the table, which asks this
 * view for the count and contents of its rows through callbacks installed in OnEnable and removed
 * in OnDisable. A tapped row comes back through OnSelectCell, which copies the friend into a
 * partner record for the compose screen. OpenDirectTrade reaches the same screen without the
 * picker.
 */
#include "trade/FriendSelectionViewContoller.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "net/APIHandler.h"
#include "trade/FriendCell.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeSession.h"
#include "ui/TableView.h"

namespace tradecompose {
// Only the id, nick name and picture are filled in; the rest of the partner record keeps its
// defaults. If the panel or its controller can't be had, the call ends without a partner being
// set.
void OpenDirectTrade(const std::string& userId, const std::string& nickName, const std::string& picture) {
    UIManager* ui = UIManager::Instance();
    engine::Object* panel = ui ? ui->CreateSubScreen(TradeCreateViewController::kPrefab, 0, std::nullopt, true) : nullptr;
    auto* compose = panel ? panel->GetComponent<TradeCreateViewController>() : nullptr;
    if (!compose) return;
    auto partner = std::make_shared<BidUserDetails>();
    partner->user_info.user_id = userId;
    partner->user_info.nick_name = nickName;
    partner->user_info.profile_picture = picture;
    compose->Initialize(partner, ETradeType::Direct);
}
}  // namespace tradecompose

void FriendSelectionViewContoller::Start() {
    VeltraBase::Start();
    SpinnerHold spinner = SpinnerHold::Take(tradesession::SpinnerParent());
    engine::Ref<FriendSelectionViewContoller> self(this);
    API::APIHandler::FindOrCreate()->GetFriendsList(
        false, "0", "100", "",
        [self, spinner](bool ok, const std::vector<UserDetailsResponseModel>& list, int32_t, const std::string&) mutable {
            // Released before the checks, so a failed reply or a picker that is already gone still
            // gives up the spinner. A failure then leaves the list and the empty notice as they
            // were.
            spinner.Release();
            FriendSelectionViewContoller* picker = self.Get();
            if (!ok || !picker) return;
            picker->friends = list;
            if (engine::Object* none = picker->noFriends.Get()) none->SetActive(list.empty());
            if (TableView* table = picker->tableView.Get()) table->Reload();
        });
    AnalyticsManager::FirePage("TRADE_DIRECT_FRND");
}

void FriendSelectionViewContoller::OnEnable() {
    TableView* table = tableView.Get();
    if (!table) return;
    engine::Ref<FriendSelectionViewContoller> self(this);
    // The callbacks hold a handle instead of a bare pointer, so the table sees zero rows once the
    // picker is gone.
    table->cellCountForTableView = [self](TableView*) { return self ? self->CellCountForTableView() : 0; };
    table->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
        if (self) self->WillShowCellAtIndex(cell, index);
    };
}

void FriendSelectionViewContoller::OnDisable() {
    if (TableView* table = tableView.Get()) {
        table->cellCountForTableView = nullptr;
        table->willShowCellAtIndex = nullptr;
    }
}

void FriendSelectionViewContoller::WillShowCellAtIndex(TableViewCell* cell, int index) {
    auto* row = dynamic_cast<FriendCell*>(cell);
    // The index is checked against the current list, since a new reply may have replaced it.
    if (!row || index < 0 || index >= static_cast<int>(friends.size())) return;
    row->Load(friends[static_cast<size_t>(index)], index, toggleGroup.Get(), this);
}

void FriendSelectionViewContoller::OnSelectCell(TableViewCell* cell, const Card*, bool isCellSelected) {
    auto* row = dynamic_cast<FriendCell*>(cell);
    if (!row || !isCellSelected) return;
    const UserDetailsResponseModel& user = row->BidUser;
    // A new record for each tap, because the previous one was handed to a compose screen as a
    // shared pointer and changing it could change that screen's partner.
    selectedFriend = std::make_shared<BidUserDetails>();
    selectedFriend->user_info.user_id = user.user_id;
    selectedFriend->user_info.nick_name = user.nick_name;
    selectedFriend->user_info.profile_picture = user.profile_picture;
    UIManager* ui = UIManager::Instance();
    engine::Object* panel = ui ? ui->CreateSubScreen(TradeCreateViewController::kPrefab, 0, std::nullopt, true) : nullptr;
    if (auto* compose = panel ? panel->GetComponent<TradeCreateViewController>() : nullptr)
        compose->Initialize(selectedFriend, ETradeType::Direct);
}
