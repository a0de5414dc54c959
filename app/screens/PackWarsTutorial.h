#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

// One step of the overlay: where it stands, where the hand points, its text key
// and the elements drawn above the dimmed layer.
struct TutorialStep {
    engine::Vector3 position;
    engine::Vector3 handDirection;
    std::string info;
    engine::Vector3 handPosition;
    std::vector<engine::Ref<engine::Canvas>> highlightitems;
};

// The step-by-step overlay of the first pack battle, also used by the trade and
// contest tutorials: a dimmed layer with a pointing hand ("hand") and a text
// ("Text"), placed per step, with the step's elements lifted above it.
class PackWarsTutorial : public engine::Behaviour {
public:
    enum class TutorialState { CardSelect = 0, ParamterSelect = 1, CardConfirm = 2, SecoundCardConfirm = 3 };
    static constexpr int32_t sortingOrder = 3;
    static inline bool m_ShowTutorial = true;
    static constexpr const char* tutorialKeyForPackBattle = "PackBattleComplete";
    static constexpr const char* tutorialCompleteKey = "Complete";

    engine::Ref<engine::Object> tutorialPrefab;
    std::vector<TutorialStep> steps;
    TutorialState currentstate = TutorialState::CardSelect;

    static bool ShowTutorialPackBattle();
    // Without arguments: the running-battle tutorial may still be shown.
    static bool ShowTutorial();
    static void TutorialComplete();

    void ShowTutorial(TutorialState state);
    void ShowTradeTutorial(int step, engine::Object* highlightObject);
    void DisableTutorial();
    void ResethightLightObjects();
    bool IsShowingTutorial() const;

private:
    void Place(const TutorialStep& step, bool anchored);
};
