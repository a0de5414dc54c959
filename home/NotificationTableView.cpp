/*
 * Shows the user's unread notifications in a recycling table and toggles a placeholder by whether
 * there are any. Enabling installs the callbacks that give the table its row count and fill its
 * cells, and disabling clears them. Start sends the request, and its reply refills the shared list
 * and reloads the table.
 */
#include "home/NotificationTableView.h"

#include "app/root/ShellRoot.h"
#include "home/NotificationCellView.h"
#include "engine/Object.h"
#include "net/APIHandler.h"
#include "engine/ui/ScrollRect.h"
#include "ui/TableView.h"

void NotificationTableView::OnEnable() {
    TableView* list = tableView.Get();
    if (!list) return;
    // The callbacks hold a Ref instead of this, so one that runs after the view is gone finds it
    // null and does nothing.
    engine::Ref<NotificationTableView> self(this);
    list->cellCountForTableView = [self](TableView*) { return self ? self->CellCount() : 0; };
    list->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
        if (self) self->FillCell(cell, index);
    };
}

void NotificationTableView::OnDisable() {
    if (TableView* list = tableView.Get()) {
        list->cellCountForTableView = nullptr;
        list->willShowCellAtIndex = nullptr;
    }
}

void NotificationTableView::Start() {
    VeltraBase::Start();
    engine::Ref<NotificationTableView> self(this);
    API::APIHandler::FindOrCreate()->GetAllUnreadNotifications(
        true, ShellRoot::UserId(), 0, [self](bool ok, const std::vector<Notification>& items) {
            NotificationTableView* view = self.Get();
            if (!view) return;
            // Set for a failed reply too; a failure keeps the list as it was and still reloads.
            view->answered_ = true;
            if (ok) {
                view->notificationList.clear();
                for (const Notification& item : items) view->notificationList.push_back(std::make_shared<Notification>(item));
            }
            view->Reload();
        });
}

int NotificationTableView::CellCount() {
    const int count = static_cast<int>(notificationList.size());
    // The placeholder is switched as a side effect of counting, which is why Reload calls this
    // itself when there is no table.
    if (engine::Object* placeholder = noDataObject.Get()) placeholder->SetActive(count == 0);
    return count;
}

void NotificationTableView::FillCell(TableViewCell* cell, int index) {
    auto* view = dynamic_cast<NotificationCellView*>(cell);
    if (view && index >= 0 && index < static_cast<int>(notificationList.size()))
        view->LoadView(notificationList[static_cast<size_t>(index)]);
}

void NotificationTableView::Reload() {
    if (TableView* list = tableView.Get())
        list->Reload();
    else
        CellCount();
}
