#pragma once

#include <memory>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "model/home/HomeRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
}
class TableView;
class TableViewCell;

// The inbox's alerts pane: page 0 of the user's notifications (at most 49) in
// a recycling list, with a placeholder when there are none.
class NotificationTableView : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<TableView> tableView;
    // Shared with the cells showing them.
    std::vector<std::shared_ptr<Notification>> notificationList;
    engine::Ref<engine::Object> noDataObject;

    // True once the list request has answered.
    bool HasAnswered() const { return answered_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int CellCount();
    void FillCell(TableViewCell* cell, int index);
    void Reload();

    bool answered_ = false;
};
