#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/AccountRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Object;
struct Sprite;
class Text;
}  // namespace engine
class TableView;

// The users the signed-in user blocked, read once when the panel starts (at most a hundred).
class BlockedUsersTableView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/BlockedUserPanel";
    static constexpr const char* kLimit = "100";

    engine::Ref<TableView> tableView;
    std::vector<BlockedUserDetails> items;
    engine::Ref<engine::Object> noDataobject;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    int CellCountForTableView();
    void WillShowCellAtIndex(TableViewCell* cell, int index);
    void RemoveItem(const std::string& userId);
    bool IsLoaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

// One row: the picture, the nickname and the unblock button.
class BlockedUserItem : public TableViewCell {
public:
    engine::Ref<engine::Image> profile_Pic;
    engine::Ref<engine::Text> nickNameText;
    BlockedUserDetails details;
    engine::Ref<BlockedUsersTableView> blockedUsersTableView;

    void Awake() override;
    void SetData(const BlockedUserDetails& user, BlockedUsersTableView* list);
    void OnUnBlockTapAction();

private:
    std::shared_ptr<const engine::Sprite> ownPicture_;
    bool inFlight_ = false;
};
