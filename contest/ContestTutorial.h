#pragma once

#include <vector>

#include "app/screens/PackWarsTutorial.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

enum class ContestTutorialState { PositionSelect = 0, PlaceCard = 4, UpdateTeam = 5 };

// The first-visit overlay of the team builder: a slot of the position of one of
// the user's cards, then the card grid with that slot, then the save control.
// Done once per device ("ContestTutorialCompleted").
class ContestTutorial : public engine::Behaviour {
public:
    static constexpr const char* kCompletedKey = "ContestTutorialCompleted";
    static constexpr int sortingOrder = 3;
    static inline bool m_contestShowTutorial = true;

    engine::Ref<engine::Object> tutorialPrefab;  // the overlay, with "hand" and "Text"
    std::vector<TutorialStep> steps;              // six, by the step table

    // True while the tutorial is pending.
    static bool ShowTutorial();
    // Marks it done without showing anything.
    static void MarkCompleted();
    void ShowContestTutorial(ContestTutorialState state, const std::vector<engine::Object*>& lift, int number = -1);
    void ResethightLightObjects();
    void DisableTutorial();
    void tutorialComplete();
    bool IsShowing() const;
};

// The contest scene's one way to its tutorial.
class ContestTutorialHandler : public engine::Behaviour {
public:
    static inline engine::Ref<ContestTutorialHandler> instance;
    engine::Ref<ContestTutorial> tutorial;

    static ContestTutorial* Tutorial();
    void Awake() override;
    void OnDestroy() override;
};
