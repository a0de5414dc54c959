#pragma once

#include <string>

#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine
class SmallCardCell;

// One card of the copies view: its front or back, badges and, in a trade, the
// toggle that chooses this copy through the cell the view was opened from. A
// choice is reported to the view that lists it (parentView) through ISelectCell.
class ConsolidatedCardCell : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Animator> animator;  // "Shining"
    engine::Ref<engine::Object> shineObject;
    engine::Ref<engine::Object> specialFrame;
    engine::Ref<engine::Animator> animatorComponent;  // "Front" and "Back"
    engine::Ref<engine::Object> playerFront;
    engine::Ref<engine::Object> playerBack;
    engine::Ref<engine::Text> playerNameText, positionNameText, powerRankingText, multiplierText;
    engine::Ref<engine::Image> teamLogo;
    engine::Ref<engine::Image> go_LockImage;
    engine::Ref<engine::Object> go_NewImage;
    engine::Ref<engine::Object> go_bookmark;
    std::shared_ptr<const engine::Sprite> tradeLockIcon, contestLockIcon;
    engine::Ref<engine::Button> tradebutton;
    engine::Ref<engine::Object> tradeActive, tradeInactive;

    Card Item;
    bool hasItem = false;
    bool isFlipped = false;
    bool isInTrade = false;
    engine::Ref<ISelectCell> parentView;
    int32_t index = 0;
    Card originalCard;
    engine::Ref<SmallCardCell> smallCardCell;
    bool bottomPanelHide = false;
    std::string trade_id;

    void Load(ISelectCell* view, const Card& item, bool isFront, SmallCardCell* cell, int32_t index,
              const Card* parentCard, bool isInTrade, bool bottomPanelHide, const std::string& trade_id);
    void TapAction();
    void OnTradeButtonAction();
    void ToggleButton(bool selection);
    void ShowFlipAnimation();
    void ChangeView();
    void SetLockIcon();

private:
    void Rebind();
};
