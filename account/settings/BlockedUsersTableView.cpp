/*
 * Reads the blocked users once from the backend, shows them in a TableView and lets each row
 * unblock its own user. Start fills items from the reply and reloads the list, whose two
 * callbacks, set while the component is enabled, give it the row count and fill the rows. A row
 * keeps a handle to the view that filled it and, once the backend confirms an unblock, calls
 * RemoveItem, which drops the user and reloads again.
 */
#include "account/settings/BlockedUsersTableView.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "ui/TableView.h"

void BlockedUsersTableView::Start() {
    if (engine::Object* none = noDataobject.Get()) none->SetActive(false);
    API::APIHandler* api = RootAccess::Backend();
    if (!api) return;
    engine::Object* under = nullptr;
    if (auto* bar = engine::Object::FindObjectOfType<TopPanel>(true))
        under = bar->GetObject()->Parent() ? bar->GetObject()->Parent() : bar->GetObject();
    // The reply can come after the panel is gone, so it goes through a handle that is tested
    // first; the spinner is released before that test so that it goes either way.
    engine::Ref<BlockedUsersTableView> self(this);
    api->GetBlockedUsers("", kLimit, "0", [self, spinner = SpinnerHold::Take(under)](
                                                           bool ok, const std::vector<BlockedUserDetails>& users) mutable {
        spinner.Release();
        if (!self) return;
        if (ok) self->items = users;
        // Set before Reload, because CellCountForTableView leaves the empty notice alone until
        // loaded_ is true. Until then the notice stays hidden, as Start left it.
        self->loaded_ = true;
        if (TableView* list = self->tableView.Get()) list->Reload();
        if (engine::Object* none = self->noDataobject.Get()) none->SetActive(self->items.empty());
    });
}

void BlockedUsersTableView::OnEnable() {
    TableView* list = tableView.Get();
    if (!list) return;
    engine::Ref<BlockedUsersTableView> self(this);
    list->cellCountForTableView = [self](TableView*) { return self ? self->CellCountForTableView() : 0; };
    list->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
        if (self) self->WillShowCellAtIndex(cell, index);
    };
}

void BlockedUsersTableView::OnDisable() {
    if (TableView* list = tableView.Get()) {
        list->cellCountForTableView = nullptr;
        list->willShowCellAtIndex = nullptr;
    }
}

int BlockedUsersTableView::CellCountForTableView() {
    const int count = static_cast<int>(items.size());
    if (engine::Object* none = noDataobject.Get(); none && loaded_) none->SetActive(count == 0);
    return count;
}

void BlockedUsersTableView::WillShowCellAtIndex(TableViewCell* cell, int index) {
    auto* row = dynamic_cast<BlockedUserItem*>(cell);
    if (!row || index < 0 || static_cast<size_t>(index) >= items.size()) return;
    row->SetData(items[static_cast<size_t>(index)], this);
}

void BlockedUsersTableView::RemoveItem(const std::string& userId) {
    // Erases each entry with this id, so duplicates go together; an id that is not in the list
    // changes nothing.
    std::erase_if(items, [&](const BlockedUserDetails& user) { return user.user_id == userId; });
    if (TableView* list = tableView.Get()) list->Reload();
    if (engine::Object* none = noDataobject.Get()) none->SetActive(items.empty());
}

void BlockedUserItem::Awake() {
    TableViewCell::Awake();
    // Kept so that SetData can put it back whenever the row is given another user.
    if (engine::Image* picture = profile_Pic.Get()) ownPicture_ = picture->sprite;
}

void BlockedUserItem::SetData(const BlockedUserDetails& user, BlockedUsersTableView* list) {
    details = user;
    blockedUsersTableView = engine::Ref<BlockedUsersTableView>(list);
    inFlight_ = false;
    if (engine::Text* name = nickNameText.Get()) name->text = user.nick_name;
    engine::Image* picture = profile_Pic.Get();
    if (!picture) return;
    // A row that shows another user now keeps its own picture until that user's arrives.
    picture->sprite = ownPicture_;
    if (user.profile_picture.empty()) return;
    engine::Ref<BlockedUserItem> self(this);
    const std::string userId = user.user_id;
    ShellRoot::ProfilePicture(user.profile_picture, false, user.nick_name, [self, userId](std::shared_ptr<const engine::Sprite> sprite) {
        // Rows are reused: if this one asked for user A's picture and now shows user B, the ids
        // differ and A's late picture is dropped.
        if (!self || !sprite || self->details.user_id != userId) return;
        if (engine::Image* image = self->profile_Pic.Get()) image->sprite = std::move(sprite);
    });
}

void BlockedUserItem::OnUnBlockTapAction() {
    API::APIHandler* api = RootAccess::Backend();
    if (!api || inFlight_ || details.user_id.empty()) return;
    inFlight_ = true;
    engine::Ref<BlockedUserItem> self(this);
    // Copied, since details may describe another user by the time the reply arrives; the removal
    // must name the user the request was for.
    const std::string userId = details.user_id;
    api->UnBlockUser(userId, false, [self, userId](bool ok) {
        if (!self) return;
        self->inFlight_ = false;
        if (!ok) return;
        if (BlockedUsersTableView* list = self->blockedUsersTableView.Get()) list->RemoveItem(userId);
        AnalyticsManager::FireAnalyticsEvent("BlockOrUnBlock", {{"Action", std::string("UnBlock")}});
    });
}
