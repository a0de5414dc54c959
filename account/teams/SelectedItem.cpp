#include "account/teams/SelectedItem.h"

#include <memory>
#include <string>
#include <utility>

#include "account/SolidSprite.h"
#include "account/teams/SelectionPanel.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

void SelectedItem::SetData(TeamDetailsModel team, SelectionPanel* panel, int, TopPanel* bar) {
    teamModel = std::move(team);
    _selectionPanel = panel;
    topPanel = bar;
    const std::string& name = teamModel.FullTeamName();
    if (engine::Text* label = teamNameText.Get()) label->text = name;
    const bool chosen = panel && !panel->selectedString.empty() &&
                        platform::Text::ToUpper(panel->selectedString) == platform::Text::ToUpper(name);
    if (engine::Object* tick = checkMark.Get()) tick->SetActive(chosen);

    engine::Image* logo = teamLogo.Get();
    GameManager* root = GameManager::GetInstance();
    if (!logo || !root) return;
    logo->sprite = TransparentSprite();
    // The cell may show another team by the time the logo is read.
    engine::Ref<SelectedItem> self(this);
    const int32_t id = teamModel.id;
    root->GetTeamLogo(std::to_string(id), [self, id](std::shared_ptr<engine::Sprite> sprite) {
        if (!self || !sprite || self->teamModel.id != id) return;
        if (engine::Image* image = self->teamLogo.Get()) image->sprite = std::move(sprite);
    });
}

void SelectedItem::SelectButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    SelectionPanel* panel = _selectionPanel.Get();
    if (panel) panel->DisablePrevItem();
    if (engine::Object* tick = checkMark.Get()) tick->SetActive(true);
    if (!panel) return;
    panel->SetNewItem(this, teamModel);
    panel->ShowNext();
}

void SelectedItem::UnselectItem() {
    if (engine::Object* tick = checkMark.Get()) tick->SetActive(false);
}

bool SelectedItem::IsTicked() const {
    engine::Object* tick = checkMark.Get();
    return tick && tick->ActiveSelf();
}

std::shared_ptr<engine::Sprite> SelectedItem::TransparentSprite() {
    static const std::shared_ptr<engine::Sprite> sprite = SolidSprite::Make("transparent", 0, 0, 0, 0);
    return sprite;
}
