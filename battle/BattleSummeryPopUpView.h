#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/battle/WarDetails.h"

namespace engine {
class Animator;
class AnimatorController;
class Image;
class Object;
class RectTransform;
class Text;
struct Prefab;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// One won or lost round of the summary: both cards with the two values
// compared and their totals; a tap turns it to its other side.
class BattleSummeryCardCell : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/PackWar/BattleSummeryCardCell";
    static const layout::DeclaredParts& Parts();
    // Turns the cell: bool "Value" is the side shown, triggers "Back" and "Front".
    static std::shared_ptr<const engine::AnimatorController> FlipController();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> playerCard, opponentCard;
    engine::Ref<engine::Text> playerFirstSkillText, playerSecondSkillText, playerfirstSkillValueText,
        playerSecondSkillValueText, playerTotalValueText;
    engine::Ref<engine::Text> opponentFirstSkillText, opponentSecondSkillText, opponentFirstSkillValueText,
        opponentSecondSkillValueText, opponentTotalValueText;
    engine::Ref<engine::Object> wonSymbolObject, lostSymbolObject;
    TurnDetails cardDetails;

    void Load(const TurnDetails& round);
    void SetView();
    void OnTapAction();
    void SwipeCard();
    void DownloadSummaryCard(bool isPlayerCard);
    static std::string GetParameterString(ECardParameter parameter);
};

// The popup at the end of a battle: the outcome, the rounds won and lost
// with their cards, and the ways to close or to battle again.
class BattleSummeryPopUpView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/BattlePopUp";
    static constexpr engine::Vector2 kOneColumn{930, 920};
    static const layout::DeclaredParts& Parts();

    std::shared_ptr<const engine::Prefab> cardCellCache, drawCellCache;
    engine::Ref<engine::RectTransform> panelTrans, userCardsContent, opponentCardsContent, opponentCardsTrans, userCardsTrans;
    engine::Ref<engine::Object> battleAgainObject;
    engine::Ref<engine::Text> titleText, wonRoundsText, lostRoundsText;
    WarDetails warDetails;
    engine::Vector2 allRoundsLostOrWonSize = kOneColumn;
    // What the analytics were told, for tests.
    std::string reportedStatus;

    void Load(const WarDetails& details, bool canPlayAgain);
    void OnBattleAgainButtonAction();
    void OnCloseButton();
    std::string GetTitle() const;
    static std::string CheckRounds(int rounds);
    bool CanReducePanelSize() const;

private:
    engine::Routine MakeCells();
    void SetColumns();
    void Report();
    std::string Status() const;
};
