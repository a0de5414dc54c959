#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/TeamDetailsModel.h"

namespace engine {
class Object;
}
class SelectionPanel;
class TableView;
class TableViewCell;
class TopPanel;

// The picker's list: the kept teams, or the result of the search while one is on.
class SelectionPanelTableView : public engine::Behaviour {
public:
    engine::Ref<TableView> tableView;
    std::vector<TeamDetailsModel> teamsList;
    std::optional<std::vector<TeamDetailsModel>> searchedItems;
    engine::Ref<SelectionPanel> panel;
    engine::Ref<TopPanel> topPanel;
    std::string searchValue;

    // Reads the teams file and shows its teams; parent is not used.
    void SetData(SelectionPanel* owner, engine::Object* parent);
    // Leading white space is dropped; blanks only end the search.
    void OnSearchEnter(const std::string& value);
    void Reload();

    int CellCountForTableView() const;
    void WillShowCellAtIndex(TableViewCell* cell, int index);

    void OnEnable() override;
    void OnDisable() override;

private:
    const std::vector<TeamDetailsModel>& Shown() const;
};
