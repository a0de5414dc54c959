#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/battle/WarDetails.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class PackwarLockedCardView;

// The on-screen names of the five card values.
std::string GetParameterString(ECardParameter parameter);

// One of the turn view's five value cells: the value's name and the picked
// card's figure, with a chosen and an unchosen look.
class BattleCardParameterCell : public engine::Behaviour {
public:
    static const layout::DeclaredParts& Parts();

    engine::Ref<engine::Image> backgroundImage, cardSelectionImage;
    engine::Ref<engine::Text> parameterValueText, parameterNameText;
    // The looks: backgrounds of the name and of the value, chosen and not.
    engine::Color activeParameterBG, activeValueBG, inActiveParameterBG, inActiveValueBG;
    ECardParameter cardParameter = ECardParameter::none;
    engine::Ref<PackwarLockedCardView> lockedCardView;
    bool isSelected = false;

    void Init(PackwarLockedCardView* view);
    void Load(const Card* card);
    void UpdateSelectView();
    void UpdateDeselectView();
    void ParameterSelected();
    void ResetCardParameterView();
};
