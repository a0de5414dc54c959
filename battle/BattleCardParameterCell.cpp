/*
 * Runs one value cell of the turn view, from its label and figure to its two colour looks and its
 * tap. Init comes first, because it stores the owning view and the colours that the two look
 * methods apply; Load then fills in the figure for a card. A tap goes to ParameterSelected, which
 * passes the cell's value on to the view and leaves the cell's own look untouched.
 */
#include "battle/BattleCardParameterCell.h"

#include "app/screens/PackWarsTutorial.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/battle/BattleBot.h"
#include "ui/Theme.h"

// The labels don't follow the enumerator names: pow reads DEFENSE and hnds reads SHOOTING.
std::string GetParameterString(ECardParameter parameter) {
    switch (parameter) {
        case ECardParameter::spd: return "SPEED";
        case ECardParameter::skl: return "SKILL";
        case ECardParameter::pow: return "DEFENSE";
        case ECardParameter::hnds: return "SHOOTING";
        case ECardParameter::strn: return "STRENGTH";
        default: return "NONE";
    }
}

void BattleCardParameterCell::Init(PackwarLockedCardView* view) {
    lockedCardView = engine::Ref<PackwarLockedCardView>(view);
    activeParameterBG = theme::kAccent;
    activeValueBG = theme::kAccent;
    inActiveParameterBG = theme::kSurfaceRaised;
    inActiveValueBG = theme::kSurface;
    if (engine::Text* name = parameterNameText.Get()) name->text = GetParameterString(cardParameter);
}

void BattleCardParameterCell::Load(const Card* card) {
    // With no card the figure is 0, so a null card clears the cell.
    if (engine::Text* value = parameterValueText.Get())
        value->text = std::to_string(card ? BattleBot::GetParameterScore(cardParameter, card) : 0);
}

void BattleCardParameterCell::UpdateSelectView() {
    if (engine::Image* bg = backgroundImage.Get()) bg->color = activeParameterBG;
    if (engine::Image* bg = cardSelectionImage.Get()) bg->color = activeValueBG;
    for (const auto& t : {parameterNameText, parameterValueText})
        if (engine::Text* text = t.Get()) text->color = theme::kTextOnAccent;
}

void BattleCardParameterCell::UpdateDeselectView() {
    if (engine::Image* bg = backgroundImage.Get()) bg->color = inActiveParameterBG;
    if (engine::Image* bg = cardSelectionImage.Get()) bg->color = inActiveValueBG;
    if (engine::Text* text = parameterNameText.Get()) text->color = theme::kTextMutedOnDark;
    if (engine::Text* text = parameterValueText.Get()) text->color = theme::kTextOnDark;
}

void BattleCardParameterCell::ParameterSelected() {
    PackwarLockedCardView* view = lockedCardView.Get();
    if (!view) return;
    // During the first battle only the steps that choose values take taps.
    if (PackWarsTutorial::ShowTutorialPackBattle()) {
        // Without a tutorial object the step counts as CardSelect, which is not one of the two
        // accepted below, so the tap is dropped.
        const PackWarsTutorial* tutorial = view->packwarTutorial.Get();
        const auto step = tutorial ? tutorial->currentstate : PackWarsTutorial::TutorialState::CardSelect;
        if (step != PackWarsTutorial::TutorialState::ParamterSelect &&
            step != PackWarsTutorial::TutorialState::SecoundCardConfirm)
            return;
    }
    view->ParameterSelected(cardParameter);
}

// Clears the flag as well as the look; UpdateDeselectView alone leaves isSelected as it was.
void BattleCardParameterCell::ResetCardParameterView() {
    isSelected = false;
    UpdateDeselectView();
}
