/*
 * Fills the content area with a cell for each picker team and moves one mark between them.
 * Initialize builds the cells and remembers the current team's cell in prevTeamCell; OnTapped
 * relies on that reference to clear the old mark before it sets the new one.
 */
#include "account/teams/TeamEditPanelView.h"

#include <string>

#include "account/teams/PickerTeams.h"
#include "account/teams/TeamCell.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void TeamEditPanelView::Initialize() {
    engine::RectTransform* parent = content.Get();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(kTeamItemPrefab) : nullptr;
    if (!parent || !prefab) return;
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    const std::string current = user && user->userDataModel
                                    ? user->userDataModel->team_id
                                    : std::string();
    engine::Ref<TeamEditPanelView> self(this);
    auto tapped = [self](TeamCell* cell) {
        if (self) self->OnTapped(cell);
    };
    for (TeamDetailsModel& team : PickerTeams::Read()) {
        engine::Object* item = engine::Instantiate(*prefab, parent->GetObject());
        auto* cell = item ? item->GetComponent<TeamCell>() : nullptr;
        if (!cell) continue;
        // The user record holds the team as text and the list as a number, so 7 is compared as
        // "7". An empty record marks nothing.
        const bool isCurrent = !current.empty() && std::to_string(team.id) == current;
        cell->SetView(std::move(team), tapped);
        cell->SetMarked(isCurrent);
        if (isCurrent) prevTeamCell = cell;
    }
}

void TeamEditPanelView::DisablePrevTeam() {
    if (TeamCell* previous = prevTeamCell.Get()) previous->SetMarked(false);
}

void TeamEditPanelView::OnTapped(TeamCell* cell) {
    // Clearing comes first so that a second tap on the same cell ends with it marked, not
    // unmarked.
    DisablePrevTeam();
    if (engine::Button* save = saveButton.Get()) save->interactable = true;
    prevTeamCell = cell;
    if (action) action(cell);
    if (cell) cell->SetMarked(true);
}
