/*
 * Fills one row of the team picker and passes its taps to the panel. The row does not decide what
 * is chosen: SetData asks the panel whether to show the tick, and a tap is left to the panel,
 * which moves the tick. The logo arrives later through a callback, while the row may be filled
 * again.
 */
#include "account/teams/SelectedItem.h"

#include <memory>
#include <string>
#include <utility>

#include "account/SolidSprite.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SelectedItem::SetData(TeamDetailsModel team, ISelectCell* panel, int, TopPanel* bar) {
    teamModel = std::move(team);
    _selectionPanel = panel;
    topPanel = bar;
    const std::string& name = teamModel.FullTeamName();
    if (engine::Text* label = teamNameText.Get()) label->text = name;
    // The panel refuses only the team already chosen, so a refusal means a tick. It reads the name
    // from teamModel, which must be set before this call.
    const bool chosen = panel && !panel->CanSelectCell(this);
    if (engine::Object* tick = checkMark.Get()) tick->SetActive(chosen);

    engine::Image* logo = teamLogo.Get();
    if (!logo) return;
    // Clears the former team's logo, which would otherwise stand beside the new name until the new
    // one arrives.
    logo->sprite = TransparentSprite();
    // The cell may show another team by the time the logo is read.
    engine::Ref<SelectedItem> self(this);
    // Kept to compare on arrival: if the row went from team 7 to team 9, the late logo of 7 is
    // dropped.
    const int32_t id = teamModel.id;
    ShellRoot::TeamLogo(std::to_string(id), [self, id](std::shared_ptr<const engine::Sprite> sprite) {
        if (!self || !sprite || self->teamModel.id != id) return;
        if (engine::Image* image = self->teamLogo.Get()) image->sprite = std::move(sprite);
    });
}

void SelectedItem::SelectButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    if (ISelectCell* panel = _selectionPanel.Get()) panel->OnSelectCell(this, nullptr, true);
    else if (engine::Object* tick = checkMark.Get()) tick->SetActive(true);
}

void SelectedItem::UnselectItem() {
    if (engine::Object* tick = checkMark.Get()) tick->SetActive(false);
}

bool SelectedItem::IsTicked() const {
    engine::Object* tick = checkMark.Get();
    return tick && tick->ActiveSelf();
}

std::shared_ptr<engine::Sprite> SelectedItem::TransparentSprite() {
    // Made on the first call and shared by all rows.
    static const std::shared_ptr<engine::Sprite> sprite = SolidSprite::Make("transparent", 0, 0, 0, 0);
    return sprite;
}
