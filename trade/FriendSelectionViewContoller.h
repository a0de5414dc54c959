#pragma once

#include <memory>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"

namespace engine {
class Object;
class ToggleGroup;
}  // namespace engine
class TableView;

// The friends a direct trade can go to; a tap opens the compose screen for that friend.
class FriendSelectionViewContoller : public VeltraBase, public ISelectCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/FriendSelectionPanel";

    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<UserDetailsResponseModel> friends;
    engine::Ref<TableView> tableView;
    engine::Ref<engine::Object> noFriends;
    std::shared_ptr<BidUserDetails> selectedFriend;

    int CellCountForTableView() const { return static_cast<int>(friends.size()); }
    void WillShowCellAtIndex(TableViewCell* cell, int index);
    bool CanSelectCell(TableViewCell*) override { return true; }
    void OnSelectCell(TableViewCell* cell, const Card* card, bool isCellSelected) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}
};

// Opens the compose screen as a direct trade to that user (the profile's trade button).
namespace tradecompose {
void OpenDirectTrade(const std::string& userId, const std::string& nickName = "", const std::string& picture = "");
}
