/*
 * Fills one team item with its name and logo and passes a tap to the callback given to SetView.
 * The mark is separate: SetView leaves it alone and SetMarked changes it.
 */
#include "account/teams/TeamCell.h"

#include <memory>
#include <string>
#include <utility>

#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TeamCell::SetView(TeamDetailsModel model, std::function<void(TeamCell* cell)> owner) {
    team = std::move(model);
    panel = std::move(owner);
    if (engine::Text* label = teamNameText.Get()) label->text = team.FullTeamName();
    engine::Ref<TeamCell> self(this);
    ShellRoot::TeamLogo(std::to_string(team.id), [self](std::shared_ptr<const engine::Sprite> sprite) {
        if (!self || !sprite) return;
        if (engine::Image* image = self->teamLogo.Get()) image->sprite = std::move(sprite);
    });
}

void TeamCell::TapAction() {
    // With a callback the owner decides about the mark; without one the item marks itself.
    if (panel) panel(this);
    else SetMarked(true);
}

void TeamCell::SetMarked(bool marked) {
    if (engine::Object* mark = selectedTeam.Get()) mark->SetActive(marked);
}

// The mark object's active state is the only record kept, so an item without that object is never
// marked.
bool TeamCell::IsMarked() const {
    engine::Object* mark = selectedTeam.Get();
    return mark && mark->ActiveSelf();
}
