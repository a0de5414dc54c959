#include "account/teams/TeamCell.h"

#include <memory>
#include <string>
#include <utility>

#include "account/teams/TeamEditPanelView.h"
#include "app/root/GameManager.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TeamCell::SetView(TeamDetailsModel model, TeamEditPanelView* owner) {
    team = std::move(model);
    panel = owner;
    if (engine::Text* label = teamNameText.Get()) label->text = team.FullTeamName();
    GameManager* root = GameManager::GetInstance();
    if (!root) return;
    engine::Ref<TeamCell> self(this);
    root->GetTeamLogo(std::to_string(team.id), [self](std::shared_ptr<engine::Sprite> sprite) {
        if (!self || !sprite) return;
        if (engine::Image* image = self->teamLogo.Get()) image->sprite = std::move(sprite);
    });
}

void TeamCell::TapAction() {
    if (TeamEditPanelView* owner = panel.Get()) owner->OnTapped(this);
    else SetMarked(true);
}

void TeamCell::SetMarked(bool marked) {
    if (engine::Object* mark = selectedTeam.Get()) mark->SetActive(marked);
}

bool TeamCell::IsMarked() const {
    engine::Object* mark = selectedTeam.Get();
    return mark && mark->ActiveSelf();
}
