#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class TeamCell;

// A plain list of the picker teams for changing the favourite team: the
// current team is marked, a tap moves the mark and enables saving.
class TeamEditPanelView : public engine::Behaviour {
public:
    static constexpr const char* kTeamItemPrefab = "Prefabs/User_Profile/TeamItem";

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<TeamCell> prevTeamCell;
    std::function<void(TeamCell*)> action;

    void Start() override { Initialize(); }
    // One item per team, the user record's team marked.
    void Initialize();
    void DisablePrevTeam();
    void OnTapped(TeamCell* cell);
};
