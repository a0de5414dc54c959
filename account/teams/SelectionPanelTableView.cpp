/*
 * Supplies the picker's table view with its rows. The table asks for the count and for each cell
 * through callbacks that OnEnable installs and OnDisable clears, and both answers come from Shown,
 * which picks the search result or the whole list. SetData and OnSearchEnter change the data first
 * and then call Reload, so the table does not go on showing rows of the old list.
 */
#include "account/teams/SelectionPanelTableView.h"

#include <utility>

#include "account/teams/PickerTeams.h"
#include "account/teams/SelectedItem.h"
#include "account/teams/SelectionPanel.h"
#include "app/screens/TopPanel.h"
#include "engine/ui/ScrollRect.h"
#include "platform/text/Text.h"
#include "ui/TableView.h"

namespace {
// Trims the front only: "  ab " becomes "ab ", and the space at the end still counts in the
// search. A text of nothing but white space becomes empty.
std::string WithoutLeadingSpace(const std::string& value) {
    const size_t start = value.find_first_not_of(" \t\n\r\f\v");
    return start == std::string::npos ? std::string() : value.substr(start);
}
}  // namespace

void SelectionPanelTableView::SetData(SelectionPanel* owner, engine::Object*) {
    panel = owner;
    topPanel = owner ? owner->topPanel : engine::Ref<TopPanel>();
    teamsList = PickerTeams::Read();
    Reload();
}

void SelectionPanelTableView::OnSearchEnter(const std::string& value) {
    searchValue = WithoutLeadingSpace(value);
    if (searchValue.empty()) {
        searchedItems.reset();
    } else {
        const std::string wanted = platform::Text::ToUpper(searchValue);
        std::vector<TeamDetailsModel> found;
        // Finds the text anywhere in the name and ignores case, so "ha t" matches "Alpha Team".
        // The hits are copies in the order of teamsList.
        for (TeamDetailsModel& team : teamsList)
            if (platform::Text::ToUpper(team.FullTeamName()).find(wanted) != std::string::npos) found.push_back(team);
        // Set even when nothing was found: an empty result shows an empty list, while no result
        // shows all teams.
        searchedItems = std::move(found);
    }
    Reload();
}

void SelectionPanelTableView::Reload() {
    if (TableView* list = tableView.Get()) list->Reload();
}

// Returns a reference to a member, which holds only until the next search or SetData, so do not
// keep it across either.
const std::vector<TeamDetailsModel>& SelectionPanelTableView::Shown() const {
    return !searchValue.empty() && searchedItems ? *searchedItems : teamsList;
}

int SelectionPanelTableView::CellCountForTableView() const { return static_cast<int>(Shown().size()); }

void SelectionPanelTableView::WillShowCellAtIndex(TableViewCell* cell, int index) {
    const std::vector<TeamDetailsModel>& teams = Shown();
    auto* item = dynamic_cast<SelectedItem*>(cell);
    // The index is checked against the list as it is now, which may be shorter than when the table
    // last asked for the count.
    if (!item || index < 0 || index >= static_cast<int>(teams.size())) return;
    item->SetData(teams[static_cast<size_t>(index)], panel.Get(), index, topPanel.Get());
}

void SelectionPanelTableView::OnEnable() {
    TableView* list = tableView.Get();
    if (!list) return;
    engine::Ref<SelectionPanelTableView> self(this);
    // Counts 0 once this component is gone, so the table then has no rows to ask for.
    list->cellCountForTableView = [self](TableView*) { return self ? self->CellCountForTableView() : 0; };
    list->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
        if (self) self->WillShowCellAtIndex(cell, index);
    };
}

void SelectionPanelTableView::OnDisable() {
    if (TableView* list = tableView.Get()) {
        list->cellCountForTableView = nullptr;
        list->willShowCellAtIndex = nullptr;
    }
}
